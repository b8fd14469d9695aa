// GameSession: one run of the game on the desktop, whatever drives its frames (the window loop or the
// headless driver): it points the engine at the data directory and the resource root, seeds the
// random generator, installs the desktop host, starts every store afresh and launches GameApp.
// It owns the application object and the desktop host; destroying it writes the settings out and
// takes the host away again. One session at a time.
#pragma once

#include "desktop/StorageNoticeHook.h"
#include "desktop/host/DesktopHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameApp;

namespace desktop {

struct SessionConfig {
    std::string dataDir;               // empty: the user's data directory
    std::string resourceRoot;          // empty: found beside the program (see defaultResourceRoot)
    std::optional<std::uint32_t> seed; // empty: the random device
    RewardVideoMode rewardVideo = RewardVideoMode::Completed;
    double rewardVideoSeconds = 2.0; // how long a simulated rewarded video plays
    bool signedIn = false;           // sign in to the local leaderboard before the game starts
    // Puts shared texts on the window's clipboard and says whether it took them; empty: there is
    // no clipboard, and a share says so.
    std::function<bool(const std::string&)> setClipboard;
    // Told of every notice of the host besides the toast that shows it (a headless run prints it).
    std::function<void(const std::string& title, const std::string& text)> onNotice;
    // Told of each damaged file the stores set aside (the program prints it), besides the toast that
    // shows it and every other storage notice (StorageNoticeHook); and of a data file refused (an
    // analytics log that is not a regular file), which only this hears.
    std::function<void(const std::string& text)> onDamagedFile;
    // Changes the host before the game starts (a test removes or replaces handlers).
    std::function<void(DesktopHost&)> configureHost;
};

class GameSession final {
public:
    explicit GameSession(SessionConfig config);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Runs GameApp's start-up; false when the game could not start (the first scene failed).
    bool launch();
    void enterBackground();
    void enterForeground();

    DesktopHost& host() { return *m_host; }
    GameApp& app() { return *m_app; }
    const std::string& getDataDir() const { return m_dataDir; }
    const std::string& getResourceRoot() const { return m_resourceRoot; }

private:
    SessionConfig m_config;
    std::string m_dataDir;
    std::string m_resourceRoot;
    std::unique_ptr<DesktopHost> m_host;
    std::unique_ptr<StorageNoticeHook> m_storageNotices;
    std::unique_ptr<GameApp> m_app;
};

// The resource root to use when none is given: an "assets" folder beside the program, else
// "../share/quill-block-puzzle/assets" from the program's folder (an installed program), else the
// one this build produced, for a program that runs from the build tree. Empty when none holds the
// game's sheets.
std::string defaultResourceRoot();
// Whether `root` holds the game's resources.
bool isResourceRoot(const std::string& root);

} // namespace desktop

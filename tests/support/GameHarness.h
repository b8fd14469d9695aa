// GameHarness: the whole game, headless, for scenario tests. Each harness has its own fresh data
// directory (removed with it), the engine's headless driver with the recording audio backend, and a
// desktop host whose answers the test chooses. It boots the game as the desktop program does, then
// lets the test advance time, tap and drag by design coordinates or on a node, find nodes, read the
// settings store and the analytics log, and save a frame. It owns the driver, the game session and
// the data directory; nodes it hands out are borrowed from the running scene.
#pragma once

#include "app/SceneType.h"
#include "core/TableMatrix.h"
#include "desktop/GameSession.h"
#include "desktop/host/DesktopHost.h"
#include "engine/base/Geometry.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/RecordingAudioBackend.h"
#include "tests/support/GameEventLog.h"
#include "tests/support/RgbPicture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
class AutoPlayer;
} // namespace desktop
namespace engine {
class Node;
class Scene;
} // namespace engine

namespace qbp_test {

struct HarnessOptions {
    // The simulated screen in pixels (the design window is 1136 units high).
    engine::Size screenPixels{1080.0f, 1920.0f};
    std::optional<std::uint32_t> seed = 7u;
    RewardVideoMode rewardVideo = RewardVideoMode::Completed;
    double rewardVideoSeconds = 2.0;
    bool signedIn = false;
    // The clipboard a share copies to (answers whether it took the text); empty: none.
    std::function<bool(const std::string&)> setClipboard;
    // Changes the desktop host before each boot (remove or replace handlers).
    std::function<void(DesktopHost&)> configureHost;
    // The resource root; empty: the one this build made.
    std::string resourceRoot;
    // A player who has finished the tutorial: boot() marks it finished when the data directory holds
    // no tutorial step, and returns once the loading bar has handed over to the game. False: the
    // launch as a new player meets it, from the loading bar on.
    bool returningPlayer = true;
};

class GameHarness final {
public:
    explicit GameHarness(HarnessOptions options = {});
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    // Shuts the game down and removes the data directory.
    ~GameHarness();

    // The engine, the host and fresh stores over the data directory, without starting the game.
    void startEngine();
    // startEngine() with the game's screen set up and its sprite sheets loaded, but no scene.
    void startScreen();
    // startEngine() and the game's own start-up; false when the game did not start. A returning
    // player's boot goes on until the loading bar has given way to the game screen.
    bool boot();
    // Advances until the loading bar has handed over to the next screen; false if it never does.
    bool waitOutLoading(double maxSeconds = 5.0);
    // Closes the game as the process would end: the settings are written out, the engine stops.
    void shutdown();
    // shutdown() and boot() over the same data directory.
    bool reboot();
    bool isRunning() const { return m_driver != nullptr; }
    // Replaces the running screen by a new one of `type` from the scene factory, at once (no
    // transition), and draws one frame; false when the factory cannot make it.
    bool openScreen(SceneType type);
    // The application goes to the background and comes back, as the platform would report it.
    void enterBackground() { m_driver->enterBackground(); }
    void enterForeground() { m_driver->enterForeground(); }

    // --- parts ---------------------------------------------------------------------------------
    engine::HeadlessDriver& driver() { return *m_driver; }
    engine::RecordingAudioBackend& audio() { return m_driver->audio(); }
    DesktopHost& host() { return m_session->host(); }
    desktop::GameSession& session() { return *m_session; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    HarnessOptions& options() { return m_options; }

    // --- time ----------------------------------------------------------------------------------
    void step(int frames = 1) { m_driver->advanceFrames(frames); }
    void advance(double seconds) { m_driver->advanceSeconds(seconds); }
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
        return m_driver->advanceUntil(condition, maxSeconds);
    }

    // --- input (design units) ------------------------------------------------------------------
    void tap(const engine::Vec2& point) { m_driver->tap(point); }
    void tapNode(const engine::Node* node) { m_driver->tapNode(node); }
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10) {
        m_driver->drag(from, to, steps);
    }
    void touchDown(const engine::Vec2& point) { m_driver->touchDown(point); }
    void touchMove(const engine::Vec2& point) { m_driver->touchMove(point); }
    void touchUp(const engine::Vec2& point) { m_driver->touchUp(point); }
    void pressBack() { m_driver->pressBack(); }
    void pressKey(engine::KeyCode code, engine::KeyModifiers modifiers = {}) {
        m_driver->pressKey(code, modifiers);
    }
    // What the touches from now on are made with: a finger (the default) or a mouse.
    void usePointer(engine::InputKind kind) { m_driver->setPointer(kind); }
    // A fresh bot plays through the touch path until it has made `moves` moves or finds no move left;
    // false if `maxSeconds` pass first.
    bool botPlays(int moves, double maxSeconds = 60.0);
    // A fresh bot plays the running tutorial's scripted moves through the touch path until the
    // classic game has taken over; false if `maxSeconds` pass first or no tutorial runs.
    bool botPlaysTutorial(double maxSeconds = 30.0);
    // A fresh bot plays (the loading bar, the tutorial, the board) until `done` holds; false if
    // `maxSeconds` pass first.
    bool botPlaysUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
    // `bot` acts once a frame until `until` holds; false if `maxSeconds` pass first (the loop behind
    // botPlays and botPlaysUntil, for a bot a test set up itself).
    bool runBot(desktop::AutoPlayer& bot, const std::function<bool()>& until, double maxSeconds);

    // --- the scene graph -----------------------------------------------------------------------
    engine::Scene* runningScene() const { return m_driver->getRunningScene(); }
    template <class T> T* scene() const { return dynamic_cast<T*>(runningScene()); }
    engine::Node* findByName(const std::string& name) const { return m_driver->findByName(name); }
    engine::Node* findByTag(int tag) const { return m_driver->findByTag(tag); }
    template <class T> T* find() const { return m_driver->find<T>(); }
    template <class T> std::vector<T*> findAll() const { return m_driver->findAllOf<T>(); }
    // The centre of a node's box on screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        return engine::HeadlessDriver::worldCenterOf(node);
    }

    // --- what the game reported (since the last boot) ------------------------------------------
    const GameEventLog& events() const { return m_events; }

    // --- stores --------------------------------------------------------------------------------
    // Writes a saved classic game into the data directory (board, the three holder slots, where
    // null is an empty slot, and the running score), as the game would have left it; the next
    // boot resumes it. Starts the engine when it is not running.
    void storeSavedGame(const core::TableMatrix& board, const std::array<const core::TableMatrix*, 3>& blocks,
                        long score = 0);
    // A setting as the game sees it now: the cached value, else what the data directory holds.
    // Reading it here does not add it to the cache.
    std::string setting(const std::string& key) const;
    // A setting as the data directory holds it (written only at the settings' write-out moments).
    std::string persistedSetting(const std::string& key) const;
    // Every analytics event the host logged, one JSON text per entry.
    std::vector<std::string> analyticsLines() const;

    // --- pictures ------------------------------------------------------------------------------
    // Draws the running scene and saves it as PNG; false when it could not be written.
    bool saveFrame(const std::string& path);
    // The running scene drawn as the window shows it, at `pixelsPerUnit` output pixels per design
    // unit instead of the screen's own scale (the frame's shape kept): reference pictures are
    // compared at a reduced size.
    RgbPicture designFrame(double pixelsPerUnit);

private:
    HarnessOptions m_options;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    std::unique_ptr<desktop::GameSession> m_session;
    GameEventLog m_events;
};

} // namespace qbp_test

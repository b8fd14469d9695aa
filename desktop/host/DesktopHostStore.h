#pragma once
// DesktopHostStore: the desktop host's state (DesktopHostState) in one JSON file of the data
// directory. Every change is written at once (with the game's deferred saves when one is open); the
// file is replaced atomically, so it holds either the old or the new state. Beside it the store keeps
// the generation before the newest, "desktop_host.json.last-good", as the one to come back to.
//
// A file that is damaged at start (not whole JSON, a field of the wrong kind, larger or nested deeper
// than any this host writes, or not a regular file at all) is set aside as "desktop_host.json.damaged"
// and the last good generation takes its place; without one, what could be read of it is kept. What
// happened is given once by takeLoadNotice(), for the player to hear. A missing file gives the
// defaults. It owns only its state and the texts it last wrote.

#include "desktop/host/DesktopHostState.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class DesktopHostStore final {
public:
    static constexpr std::size_t kLeaderboardSize = DesktopHostState::kLeaderboardSize;
    static constexpr const char* kFileName = "desktop_host.json";
    // Beside the file: the generation before the newest, and the name a damaged file is set aside as.
    static constexpr const char* kLastGoodSuffix = ".last-good";
    static constexpr const char* kDamagedSuffix = ".damaged";
    // A state file above this size, or nested deeper than this, is not parsed; the host writes a few
    // KB, three levels deep.
    static constexpr std::size_t kReadLimit = 1u << 20;
    static constexpr std::size_t kDepthLimit = DesktopHostState::kDepthLimit;
    // The title of the notice of a damaged file.
    static constexpr const char* kDamagedTitle = "Leaderboard damaged";

    // Reads the file; the directory is created when the first change is written.
    explicit DesktopHostStore(std::filesystem::path file);

    bool getSignedIn() const { return m_state.signedIn; }
    void setSignedIn(bool signedIn);
    // Local notifications are on until the player turns them off.
    bool getNotificationsEnabled() const { return m_state.notificationsEnabled; }
    void setNotificationsEnabled(bool enabled);

    // Adds a score; the leaderboard keeps its best kLeaderboardSize, highest first (ties: earliest first).
    void submitScore(const std::string& leaderboard, std::int64_t score, std::int64_t time);
    // The best scores of a leaderboard, highest first; empty for one never submitted to.
    std::vector<LeaderboardEntry> getLeaderboard(const std::string& leaderboard) const;

    const std::filesystem::path& getPath() const { return m_path; }
    std::filesystem::path getLastGoodPath() const { return std::filesystem::path(m_path) += kLastGoodSuffix; }
    // What the player is to hear of a damaged file found at start, once: the first call gives it.
    std::optional<std::string> takeLoadNotice();

private:
    void load();
    // Moves the damaged file out of the way; its new path, or empty when it could not be moved.
    std::string setAside() const;
    bool save();

    std::filesystem::path m_path;
    DesktopHostState m_state;
    std::string m_savedText;    // what the file holds, read back whole or written by this store
    std::string m_lastGoodText; // what the last-good file holds, as far as this store knows
    std::optional<std::string> m_loadNotice;
};

#pragma once
// DesktopHostStore: what the desktop host remembers between launches — the game-services sign-in
// flag, the local leaderboards and the local-notification switch — in one JSON file of the data
// directory. Every change is written at once (with the game's deferred saves when one is open); the
// file is replaced atomically, so it holds either the old or the new state. A missing, damaged,
// oversized or too deeply nested file gives the defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct LeaderboardEntry {
    std::int64_t score = 0;
    std::int64_t time = 0; // when it was submitted, seconds since 1970 (UTC)
    bool operator==(const LeaderboardEntry&) const = default;
};

class DesktopHostStore final {
public:
    static constexpr std::size_t kLeaderboardSize = 10; // best scores kept per leaderboard
    static constexpr const char* kFileName = "desktop_host.json";
    // A state file above this size, or nested deeper than this, is not parsed (defaults apply); the
    // host writes a few KB, three levels deep.
    static constexpr std::size_t kReadLimit = 1u << 20;
    static constexpr std::size_t kDepthLimit = 16;

    // Reads the file; the directory is created when the first change is written.
    explicit DesktopHostStore(std::filesystem::path file);

    bool getSignedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);
    // Local notifications are on until the player turns them off.
    bool getNotificationsEnabled() const { return m_notificationsEnabled; }
    void setNotificationsEnabled(bool enabled);

    // Adds a score; the leaderboard keeps its best kLeaderboardSize, highest first (ties: earliest first).
    void submitScore(const std::string& leaderboard, std::int64_t score, std::int64_t time);
    // The best scores of a leaderboard, highest first; empty for one never submitted to.
    std::vector<LeaderboardEntry> getLeaderboard(const std::string& leaderboard) const;

    const std::filesystem::path& getPath() const { return m_path; }

private:
    void load();
    bool save() const;

    std::filesystem::path m_path;
    bool m_signedIn = false;
    bool m_notificationsEnabled = true;
    std::map<std::string, std::vector<LeaderboardEntry>> m_leaderboards;
};

#pragma once
// DesktopHostState: what the desktop host remembers between launches (the game-services sign-in
// flag, the local leaderboards and the local-notification switch) and its JSON text:
//   {"signedIn": true, "notifications": true, "leaderboards": {"ID": [{"score": 120, "time": 1767225600}]}}
// A plain value; the file that holds it is DesktopHostStore's.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct LeaderboardEntry {
    std::int64_t score = 0;
    std::int64_t time = 0; // when it was submitted, seconds since 1970 (UTC)
    bool operator==(const LeaderboardEntry&) const = default;
};

struct DesktopHostState {
    static constexpr std::size_t kLeaderboardSize = 10; // best scores kept per leaderboard
    // A text nested deeper than this is not parsed; the host writes three levels.
    static constexpr std::size_t kDepthLimit = 16;

    bool signedIn = false;
    bool notificationsEnabled = true; // on until the player turns them off
    // The best scores of each leaderboard, highest first (ties: earliest first), at most kLeaderboardSize.
    std::map<std::string, std::vector<LeaderboardEntry>> leaderboards;

    bool operator==(const DesktopHostState&) const = default;

    // Adds a score to a leaderboard, keeping its best kLeaderboardSize.
    void submitScore(const std::string& leaderboard, LeaderboardEntry entry);

    // What a state text holds: the fields that could be read (the others keep their defaults), and
    // whether that was all of it. A text that is not a JSON object, is nested deeper than
    // kDepthLimit, or has a field or leaderboard entry of the wrong kind is not intact; a field that
    // is missing (a file of an older version) is no damage. An intact text's encoding decodes to
    // the same state.
    struct Decoded;
    static Decoded decode(std::string_view text);
    std::string encode() const;
};

struct DesktopHostState::Decoded {
    DesktopHostState state;
    bool intact = false;
};

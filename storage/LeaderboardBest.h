#pragma once
// The leaderboard's best score, as the front end that keeps a leaderboard (the desktop host's local
// one) reads it. The settings store takes the best score back from it when its file and the
// generation before it are both lost. The reader is the front end's; none is set by default.

#include <functional>

namespace storage {

using LeaderboardBestReader = std::function<long()>;

/// The reader from now on (empty: none).
void setLeaderboardBestReader(LeaderboardBestReader reader);
/// The leaderboard's best score; 0 without a reader or a score.
long readLeaderboardBest();

} // namespace storage

/*
 * Keeps one process-wide callback, built on first use, which each read calls afresh.
 */
#include "storage/LeaderboardBest.h"

#include <utility>

namespace storage {
namespace {

LeaderboardBestReader& reader() {
    static LeaderboardBestReader instance;
    return instance;
}

} // namespace

void setLeaderboardBestReader(LeaderboardBestReader newReader) {
    reader() = std::move(newReader);
}

long readLeaderboardBest() {
    // Calling an empty std::function throws, hence the test first.
    return reader() ? reader()() : 0;
}

} // namespace storage

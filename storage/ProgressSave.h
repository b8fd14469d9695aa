#pragma once
// The game's save point: after every accepted drop, deal and game over the settings reach disk
// shortly, coalesced with the other saves of the moment and written off the frame (the engine's
// SaveWriter). A kill therefore loses at most the last move.

namespace storage {

/// Writes the settings cache to the engine's store and hands the store's file to the coalesced
/// writer; together with every save deferred in the same frame it reaches disk as one transaction.
void saveProgress();

} // namespace storage

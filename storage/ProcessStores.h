#pragma once
// Dropping every process-wide store at once, for a fresh start inside one process (the game harness
// and tests that begin from a clean data directory). Files on disk stay; the next access of each
// store loads it again from the writable directory.

namespace storage {

/// Drops the settings cache, the block styles, the statistics, the legacy reader and the engine's
/// key-value store. Values not written out are lost, as when the process ends.
void dropProcessStores();

} // namespace storage

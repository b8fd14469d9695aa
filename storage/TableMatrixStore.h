#pragma once
// Saving a grid under a settings key and reading it back, in the saved-game text of the core
// (TableMatrix::convertMatrixToString / convertStringToMatrix). The values go through the settings
// cache, so they reach the disk at its write-out moments.

#include "core/TableMatrix.h"

#include <memory>
#include <string>

namespace storage {

/// Stores the text of `matrix` under `key`, or the empty text when there is no matrix.
void storingTableMatrixToUserDefault(const core::TableMatrix* matrix, const std::string& key);

/// The grid stored under `key`, owned by the caller; null when the stored text is empty.
std::unique_ptr<core::TableMatrix> getTableMatrixFromUserDefault(const std::string& key);

} // namespace storage

/*
 * Flushes the settings cache within the scope of a save deferral.
 */
#include "storage/ProgressSave.h"

#include "engine/base/SaveWriter.h"
#include "storage/UserDefaultEnc.h"

namespace storage {

void saveProgress() {
    // Named, because an unnamed temporary would end before the flush.
    const engine::SaveWriter::Deferral deferral;
    UserDefaultEnc::getInstance()->storingAllStringMap();
}

} // namespace storage

/*
 * Passes a grid to and from the settings cache as text, with the empty string standing for no
 * grid: saving null, or reading a key that holds no text, gives a null pointer on load.
 */
#include "storage/TableMatrixStore.h"

#include "storage/UserDefaultEnc.h"

namespace storage {

void storingTableMatrixToUserDefault(const core::TableMatrix* matrix, const std::string& key) {
    const std::string text =
        matrix ? core::TableMatrix::convertMatrixToString(matrix->getRows()) : std::string();
    UserDefaultEnc::getInstance()->setStringForKey(key, text);
}

std::unique_ptr<core::TableMatrix> getTableMatrixFromUserDefault(const std::string& key) {
    const std::string text = UserDefaultEnc::getInstance()->getStringForKey(key, "");
    if (text.empty()) return nullptr;
    return std::make_unique<core::TableMatrix>(core::TableMatrix::convertStringToMatrix(text));
}

} // namespace storage

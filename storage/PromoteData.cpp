#include "storage/PromoteData.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"

#include <optional>

namespace storage {

PromoteData::PromoteData() : PromoteData(engine::FileUtils::getInstance().getWritablePath()) {}

PromoteData::PromoteData(std::string directory) : m_directory(std::move(directory)) {
    loadData();
}

void PromoteData::loadData() {
    m_followed.fill(0);
    // One byte is the whole format; a larger file is read no further than a small bound.
    const std::optional<std::string> bytes = engine::FileUtils::readWholeFile(getFilePath(), 4096);
    // The byte is kept as read, so that saving writes it back unchanged.
    if (bytes && !bytes->empty()) m_followed[0] = static_cast<std::uint8_t>((*bytes)[0]);
}

bool PromoteData::saveData() const {
    const std::string bytes(1, static_cast<char>(m_followed[0]));
    return engine::SaveWriter::getInstance().writeFile(getFilePath(), bytes);
}

bool PromoteData::isFollowed(int promotion) const {
    return promotion >= 0 && promotion < kPromotionCount &&
           m_followed[static_cast<std::size_t>(promotion)] != 0;
}

void PromoteData::setFollowed(int promotion, bool followed) {
    if (promotion < 0 || promotion >= kPromotionCount) return;
    m_followed[static_cast<std::size_t>(promotion)] = followed ? 1 : 0;
}

} // namespace storage

/*
 * Reads a small fixed-layout file into plain values. Both constructors end in loadData(), which
 * passes the bytes, or an empty view when the read gave none, to loadFromBytes(), so an object has
 * usable values as soon as it exists.
 */
#include "storage/UserDataOld.h"

#include "engine/base/FileUtils.h"

#include <optional>

namespace storage {

UserDataOld::UserDataOld() : UserDataOld(engine::FileUtils::getInstance().getWritablePath()) {}

UserDataOld::UserDataOld(std::string directory) : m_directory(std::move(directory)) {
    loadData();
}

void UserDataOld::loadData() {
    const std::optional<std::string> bytes = engine::FileUtils::readWholeFile(getFilePath(), 4096);
    loadFromBytes(bytes ? std::string_view(*bytes) : std::string_view());
}

void UserDataOld::loadFromBytes(std::string_view bytes) {
    // Defaults go in first, so a field the bytes don't reach can't keep its value from an earlier
    // load.
    musicOn = 0;
    bestScore = 0;
    soundOn = 1;
    flags[0] = 1;
    flags[1] = 0;
    flags[2] = 1;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // Each field is taken only when the file holds all of its bytes.
    if (bytes.size() >= 4) {
        // Shifting makes the result independent of the host's byte order: bytes 44, 1, 0, 0 give
        // 44 + 256 = 300.
        const std::uint32_t bits = byte(0) | (std::uint32_t{byte(1)} << 8) | (std::uint32_t{byte(2)} << 16) |
                                   (std::uint32_t{byte(3)} << 24);
        bestScore = static_cast<std::int32_t>(bits);
    }
    if (bytes.size() >= 5) soundOn = byte(4);
    for (std::size_t i = 0; i < 3; ++i) {
        // A file of 7 bytes sets flags[0] and flags[1] and leaves flags[2] at 1.
        if (bytes.size() >= 6 + i) flags[i] = byte(5 + i);
    }
}

bool UserDataOld::isExistFile() const {
    return engine::FileUtils::isFileExist(getFilePath());
}

void UserDataOld::deleteFile() const {
    engine::FileUtils::removeFile(getFilePath());
}

} // namespace storage

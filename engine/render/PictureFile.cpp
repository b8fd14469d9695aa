/*
 * Reads a PNG's claimed size from the start of the file and compares it with the limit before
 * SDL_image decodes anything. A file that yields no size, such as another picture format, goes
 * straight to the decoder, which decides whether it can be read.
 */
#include "engine/render/PictureFile.h"

#include "engine/base/ResourceReport.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace engine {

std::optional<PictureSize> readPngSize(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::array<unsigned char, 24> head{};
    // A file shorter than 24 bytes cannot reach the end of the height field, so it has no size.
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size()) return std::nullopt;
    static constexpr unsigned char kSignature[12] = {0x89, 'P',  'N', 'G', '\r', '\n',
                                                     0x1a, '\n', 0,   0,   0,    13};
    static constexpr unsigned char kHeader[4] = {'I', 'H', 'D', 'R'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
    if (!std::equal(std::begin(kHeader), std::end(kHeader), head.begin() + 12)) return std::nullopt;
    // Each byte is widened to unsigned before shifting, so a high first byte cannot overflow a
    // signed int. Bytes 0, 0, 4, 0 give 1024.
    const auto bigEndian = [&](int at) {
        return (static_cast<std::uint32_t>(head[at]) << 24) |
               (static_cast<std::uint32_t>(head[at + 1]) << 16) |
               (static_cast<std::uint32_t>(head[at + 2]) << 8) | static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = bigEndian(16);
    const std::uint32_t h = bigEndian(20);
    // The upper bound keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

SurfacePtr loadPicture(const std::string& path) {
    // A side of exactly kMaxPictureSide is still accepted.
    if (const std::optional<PictureSize> size = readPngSize(path);
        size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide)) {
        ResourceReport::refused(path, "its header claims " + std::to_string(size->width) + " x " +
                                          std::to_string(size->height) + " pixels, more than " +
                                          std::to_string(kMaxPictureSide) + " a side");
        return nullptr;
    }
    return SurfacePtr(IMG_Load(path.c_str()));
}

} // namespace engine

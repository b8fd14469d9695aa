#include "desktop/FrameHashLog.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <cstdio>

namespace desktop {

FrameHashLog::FrameHashLog(const std::string& path, int widthPixels, int heightPixels)
    : m_file(path, std::ios::trunc), m_capture(widthPixels, heightPixels) {}

bool FrameHashLog::record(std::uint64_t frame) {
    m_capture.draw();
    SDL_Surface* surface = m_capture.renderer().getSurface();
    // Row by row: the pitch may pad the rows, and the padding is not part of the picture.
    uLong crc = crc32(0L, Z_NULL, 0);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        crc = crc32(
            crc, static_cast<const Bytef*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
            static_cast<uInt>(surface->w * surface->format->BytesPerPixel));
    SDL_UnlockSurface(surface);
    char line[40];
    std::snprintf(line, sizeof line, "%llu %08x\n", static_cast<unsigned long long>(frame),
                  static_cast<unsigned>(crc));
    m_file << line;
    return static_cast<bool>(m_file);
}

} // namespace desktop

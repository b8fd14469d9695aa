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
    // The colour channels alone, as RGB bytes: the hash is the same whatever pixel format the frame
    // is drawn in, and its alpha, which no window shows, does not count.
    m_rgb.resize(static_cast<std::size_t>(surface->w) * surface->h * 3);
    SDL_LockSurface(surface);
    const int converted =
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGB24, m_rgb.data(), surface->w * 3);
    SDL_UnlockSurface(surface);
    if (converted != 0) return false;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), m_rgb.data(), static_cast<uInt>(m_rgb.size()));
    char line[40];
    std::snprintf(line, sizeof line, "%llu %08x\n", static_cast<unsigned long long>(frame),
                  static_cast<unsigned>(crc));
    m_file << line;
    return static_cast<bool>(m_file);
}

} // namespace desktop

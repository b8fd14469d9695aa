// RgbPicture: an opaque picture as 8-bit RGB rows, top row first, the form reference pictures are
// kept and compared in. It owns its pixels; reading and writing PNG go through libpng, writing at
// the best compression with every row filter tried, so that a picture with the same pixels is
// written as the same bytes by the same libpng and zlib.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qbp_test {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width × height × 3 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    std::uint8_t* pixel(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }

    // The colour channels of a surface of any format (its alpha is dropped: frames are opaque); empty
    // when SDL cannot convert it.
    static RgbPicture fromSurface(SDL_Surface& surface);
};

// Reads a PNG of any colour type as RGB (alpha composed over black); false with `error` set when the
// file is missing or not a readable PNG.
bool readPng(const std::string& path, RgbPicture& picture, std::string& error);
// Writes `picture` as an 8-bit RGB PNG, creating its folder; false with `error` set when it cannot.
bool writePng(const std::string& path, const RgbPicture& picture, std::string& error);

} // namespace qbp_test

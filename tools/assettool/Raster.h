// Rasterising our SVG sources and handling the cairo pictures the asset tool works on.
// Every function returns an owning Image; the caller keeps it as long as it needs the pixels.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include <memory>
#include <string>

namespace qbp::tools {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Image = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A new transparent ARGB32 picture of the given pixel size.
Image makeImage(int width, int height);

// Renders an SVG whose width and height are in design units at `pixelsPerUnit`, rounding the pixel
// size to whole pixels. Throws std::runtime_error when the file is unreadable or not an SVG.
Image rasteriseSvg(const std::string& path, double pixelsPerUnit);

// Reads a PNG; throws when it cannot.
Image loadPng(const std::string& path);

// Writes a PNG (or a JPEG when the path ends in ".jpg", flattened onto white). Throws on failure.
void savePicture(const Image& image, const std::string& path);

// The smallest rectangle holding every pixel with alpha > 0; width 0 when the picture is empty.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Rect opaqueBounds(const Image& image);

int widthOf(const Image& image);
int heightOf(const Image& image);

// The pixels of row `y` (premultiplied ARGB, native order).
std::uint32_t* pixelRow(const Image& image, int y);

// Index of (x, y) in a row-major buffer `width` wide.
inline std::size_t pixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

} // namespace qbp::tools

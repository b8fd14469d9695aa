/*
 * Wraps cairo surfaces in owning Images and moves pictures between files and memory. rasteriseSvg
 * and loadPng produce Images, pixelRow gives direct access to their pixels, and opaqueBounds and
 * the JPEG writer read through it. savePicture chooses the format from the path's ending. Failures
 * of cairo, librsvg and SDL are turned into exceptions, while the owning pointers release what was
 * already created.
 */
#include "tools/assettool/Raster.h"

#include <SDL_image.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace qbp::tools {

// cairo reports failure through an error surface rather than a null pointer, so the status has to
// be tested. The Image owns the surface before the test, so a throw releases it too.
Image makeImage(int width, int height) {
    Image image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    }
    return image;
}

int widthOf(const Image& image) {
    return cairo_image_surface_get_width(image.get());
}
// The stride counts bytes and may include padding, so the offset is applied before the cast to
// 32-bit pixels. y is not checked. Code that writes through this pointer must call
// cairo_surface_mark_dirty afterwards.
std::uint32_t* pixelRow(const Image& image, int y) {
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(image.get());
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

int heightOf(const Image& image) {
    return cairo_image_surface_get_height(image.get());
}

Image rasteriseSvg(const std::string& path, double pixelsPerUnit) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        // The message is copied because g_error_free releases the text it points to.
        std::string message = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) {
            g_error_free(error);
        }
        throw std::runtime_error(path + ": " + message);
    }
    // Drops the handle's reference on every later exit, including the throws below.
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> owner(handle, g_object_unref);

    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0) {
        throw std::runtime_error(path + ": the SVG needs a width and a height in design units");
    }
    // lround takes halves away from zero: 25 units at 1.5 pixels per unit are 37.5, so 38 pixels.
    const int pixelWidth = static_cast<int>(std::lround(width * pixelsPerUnit));
    const int pixelHeight = static_cast<int>(std::lround(height * pixelsPerUnit));
    Image image = makeImage(pixelWidth, pixelHeight);

    cairo_t* cr = cairo_create(image.get());
    // The viewport uses the rounded size, so the drawing is fitted to the actual picture and not
    // to the fractional size.
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        std::string message = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) {
            g_error_free(error);
        }
        throw std::runtime_error(path + ": " + message);
    }
    // Completes pending drawing before anyone reads the pixels directly through pixelRow.
    cairo_surface_flush(image.get());
    return image;
}

Image loadPng(const std::string& path) {
    Image image(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path + ": cannot read the PNG");
    }
    return image;
}

namespace {

// The size test comes first, since the unsigned subtraction would wrap for a text shorter than the
// tail. Case matters.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void saveJpeg(const Image& image, const std::string& path) {
    const int width = widthOf(image);
    const int height = heightOf(image);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!rgb) {
        throw std::runtime_error(path + ": " + SDL_GetError());
    }
    auto* dst = static_cast<std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixelRow(image, y);
        // Advances by pitch, as SDL may pad rows beyond width * 3 bytes.
        std::uint8_t* line = dst + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < width; ++x) {
            // Premultiplied ARGB over white.
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            std::uint8_t* out = line + static_cast<std::ptrdiff_t>(x) * 3;
            // Premultiplied colour already includes its alpha, so blending onto white just adds
            // 255 - a. With a = 128 and red 64 the result is 64 + 127 = 191. A premultiplied
            // channel never exceeds a, so the sum stays within 255.
            out[0] = static_cast<std::uint8_t>(((p >> 16) & 0xff) + (255 - a));
            out[1] = static_cast<std::uint8_t>(((p >> 8) & 0xff) + (255 - a));
            out[2] = static_cast<std::uint8_t>((p & 0xff) + (255 - a));
        }
    }
    if (IMG_SaveJPG(rgb.get(), path.c_str(), 90) != 0) {
        throw std::runtime_error(path + ": " + IMG_GetError());
    }
}

} // namespace

void savePicture(const Image& image, const std::string& path) {
    if (endsWith(path, ".jpg")) {
        saveJpeg(image, path);
        return;
    }
    if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path + ": cannot write the PNG");
    }
}

Rect opaqueBounds(const Image& image) {
    const int width = widthOf(image);
    const int height = heightOf(image);
    // The bounds start inverted, so the first pixel with alpha sets all four, and maxX stays -1
    // when there is none.
    int minX = width;
    int minY = height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixelRow(image, y);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

} // namespace qbp::tools

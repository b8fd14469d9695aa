/*
 * Converts between SDL surfaces, PNG files and one tightly packed RGB buffer. Surfaces go through
 * SDL's pixel conversion and PNG files are read through libpng's simplified API, while writing
 * uses its row-by-row API, which exposes the compression and filter settings. A failed conversion
 * gives an empty picture; a failed read or write gives false and a message.
 */
#include "tests/support/RgbPicture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace qbp_test {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

RgbPicture RgbPicture::fromSurface(SDL_Surface& surface) {
    RgbPicture picture;
    // The cast comes first so that the product is computed in std::size_t: 1080 × 1920 × 3 gives
    // 6,220,800 bytes.
    picture.rgb.resize(static_cast<std::size_t>(surface.w) * surface.h * 3);
    // SDL converts from whatever format the frame was drawn in; the alpha channel goes.
    SDL_LockSurface(&surface);
    const int converted =
        SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                          SDL_PIXELFORMAT_RGB24, picture.rgb.data(), surface.w * 3);
    SDL_UnlockSurface(&surface);
    if (converted != 0) return {};
    // The size is set only after a successful conversion, so a picture with dimensions has its
    // pixels too.
    picture.width = surface.w;
    picture.height = surface.h;
    return picture;
}

bool readPng(const std::string& path, RgbPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    png_color black{0, 0, 0};
    // A row stride of 0 means rows without padding, the layout pixel() indexes. libpng frees its
    // own read state here, on failure as well.
    if (!png_image_finish_read(&image, &black, picture.rgb.data(), 0, nullptr)) {
        error = image.message;
        picture = {};
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const RgbPicture& picture, std::string& error) {
    std::error_code ignored;
    // The result is ignored because a path without a folder also reports an error here; a folder
    // that is really missing makes fopen fail below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations, since info stays null when png is null.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start a write";
        return false;
    }
    // libpng reports its errors by longjmp; nothing with a destructor is made below this point.
    if (setjmp(png_jmpbuf(png))) {
        // Control arrives here from any failing libpng call below, including png_set_IHDR refusing
        // a zero width or height.
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixel(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, and FileCloser discards the result of fclose, so
    // a late write error has to be caught here.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace qbp_test

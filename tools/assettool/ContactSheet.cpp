/*
 * Collects tiles from sheet descriptors and loose pictures, arranges them in rows on a page of
 * fixed width and saves that page. writeContactSheet first loads the textures and builds one
 * titled group per descriptor, plus a last group for the loose files. Its layout step then runs
 * twice over the same groups: without a cairo context it just returns the height that sizes the
 * page, and with one it draws. Tiles point into the vector of loaded textures, so that vector must
 * keep its elements in place until drawing ends.
 */
#include "tools/assettool/ContactSheet.h"

#include "tools/assettool/Raster.h"

#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace qbp::tools {

namespace {

// Sizes and offsets stay in texture pixels; layout divides by pixelsPerUnit. For a loose picture
// the source is the whole picture and both offsets stay 0.
struct Tile {
    std::string label;
    const Image* texture = nullptr; // borrowed from `textures`
    Rect source;                    // trimmed rectangle in the texture
    int sourceWidth = 0;            // untrimmed size, texture pixels
    int sourceHeight = 0;
    int offsetX = 0; // descriptor offsets (y up)
    int offsetY = 0;
};

constexpr int kPageWidth = 2200;
constexpr int kMargin = 14;
constexpr int kLabelHeight = 30;

Image loadAnyPicture(const std::string& path) {
    if (path.size() > 4 && path.substr(path.size() - 4) != ".jpg") {
        return loadPng(path);
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        throw std::runtime_error(path + ": " + IMG_GetError());
    }
    // ARGB8888 packs a pixel into a native 32-bit word just as cairo's ARGB32 does, so rows can be
    // copied byte for byte. cairo expects premultiplied colour, which for an opaque JPEG equals
    // the plain colour.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    Image image = makeImage(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one at a time because SDL's pitch and cairo's stride may pad them
        // differently.
        const auto* line =
            static_cast<const unsigned char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        std::copy_n(line, static_cast<std::size_t>(argb->w) * 4,
                    reinterpret_cast<unsigned char*>(pixelRow(image, y)));
    }
    // cairo has to be told that its pixels were changed directly, or it may go on using cached
    // data.
    cairo_surface_mark_dirty(image.get());
    return image;
}

// A square is drawn while its left and top edges lie inside the box, so the last one may overrun
// and the clip cuts it. With w = 20, squares start at 0, 8 and 16, and the third ends at 20
// instead of 24.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double step = 8;
    for (int j = 0; j * step < h; ++j) {
        for (int i = 0; i * step < w; ++i) {
            const bool dark = (i + j) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.80 : 0.90, dark ? 0.82 : 0.92);
            cairo_rectangle(cr, x + i * step, y + j * step, step, step);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace

void writeContactSheet(const std::vector<std::string>& sheets, const std::vector<std::string>& files,
                       double pixelsPerUnit, const std::string& outputPath) {
    std::vector<Image> textures;
    // Each path adds one texture, so this capacity suffices and the vector never reallocates.
    // Without it a later push_back could move the elements and leave the tiles' texture pointers
    // dangling.
    textures.reserve(sheets.size() + files.size());
    std::vector<std::pair<std::string, std::vector<Tile>>> groups;
    for (const std::string& path : sheets) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) {
            throw std::runtime_error(path + ": not a sheet descriptor");
        }
        const pugi::xml_node sheet = doc.child("sheet");
        const auto folder = std::filesystem::path(path).parent_path();
        // A relative texture name is resolved against the descriptor's own folder, not the working
        // directory.
        textures.push_back(loadPng((folder / sheet.attribute("texture").as_string()).string()));
        std::vector<Tile> tiles;
        for (const pugi::xml_node frame : sheet.children("frame")) {
            Tile tile;
            tile.label = frame.attribute("name").as_string();
            tile.texture = &textures.back();
            tile.source = {frame.attribute("x").as_int(), frame.attribute("y").as_int(),
                           frame.attribute("width").as_int(), frame.attribute("height").as_int()};
            tile.sourceWidth = frame.attribute("sourceWidth").as_int();
            tile.sourceHeight = frame.attribute("sourceHeight").as_int();
            tile.offsetX = frame.attribute("offsetX").as_int();
            tile.offsetY = frame.attribute("offsetY").as_int();
            tiles.push_back(tile);
        }
        groups.emplace_back(std::filesystem::path(path).filename().string(), std::move(tiles));
    }
    std::vector<Tile> plain;
    for (const std::string& path : files) {
        textures.push_back(loadAnyPicture(path));
        Tile tile;
        tile.label = std::filesystem::path(path).filename().string();
        tile.texture = &textures.back();
        tile.sourceWidth = widthOf(textures.back());
        tile.sourceHeight = heightOf(textures.back());
        tile.source = {0, 0, tile.sourceWidth, tile.sourceHeight};
        plain.push_back(tile);
    }
    // Added even when there are no loose files; the page then ends with this heading alone.
    groups.emplace_back("plain pictures", std::move(plain));

    // Lay out twice: once to measure the page, once to draw.
    auto layout = [&](cairo_t* cr) {
        // y is the top edge of whatever comes next. It must advance identically with and without a
        // context, so spacing changes belong outside the drawing branches; otherwise the measured
        // height no longer fits the drawing.
        double y = kMargin;
        for (const auto& [title, tiles] : groups) {
            if (cr != nullptr) {
                cairo_set_source_rgb(cr, 0.25, 0.15, 0.05);
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
                cairo_set_font_size(cr, 26);
                cairo_move_to(cr, kMargin, y + 26);
                cairo_show_text(cr, title.c_str());
            }
            y += 40;
            double x = kMargin;
            double rowHeight = 0;
            for (const Tile& tile : tiles) {
                const double w = tile.sourceWidth / pixelsPerUnit;
                const double h = tile.sourceHeight / pixelsPerUnit;
                // Narrow pictures still take 150 units, which leaves room for the text beneath
                // them.
                const double cellWidth = std::max(w, 150.0);
                // The second test keeps a tile wider than the page at the start of its row instead
                // of leaving an empty row above it. With 150-unit cells, x grows by 164 from 14,
                // so thirteen fit: the last starts at 1982, and 2146 would pass the limit of 2186.
                if (x + cellWidth > kPageWidth - kMargin && x > kMargin) {
                    x = kMargin;
                    y += rowHeight + kMargin;
                    rowHeight = 0;
                }
                if (cr != nullptr) {
                    checker(cr, x, y, w, h);
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    // From here to the restore, coordinates are texture pixels relative to the
                    // tile's corner.
                    cairo_scale(cr, 1 / pixelsPerUnit, 1 / pixelsPerUnit);
                    // Top-left of the trimmed part inside the untrimmed box, from the centre offsets.
                    const double left = (tile.sourceWidth - tile.source.width) / 2.0 + tile.offsetX;
                    // offsetY points up while cairo's y points down, hence the minus. For a source
                    // 80 high, a trimmed height of 40 and offsetY 10, top is 20 - 10 = 10.
                    const double top = (tile.sourceHeight - tile.source.height) / 2.0 - tile.offsetY;
                    cairo_rectangle(cr, left, top, tile.source.width, tile.source.height);
                    cairo_clip(cr);
                    // Shifts the whole texture so that its source corner lands on (left, top); the
                    // clip above hides neighbouring frames of the same sheet.
                    cairo_set_source_surface(cr, tile.texture->get(), left - tile.source.x,
                                             top - tile.source.y);
                    cairo_paint(cr);
                    cairo_restore(cr);
                    cairo_set_source_rgba(cr, 0.6, 0.1, 0.1, 0.5);
                    cairo_set_line_width(cr, 1);
                    // The half-unit inset keeps the one-unit outline within the untrimmed box and,
                    // at whole coordinates, on single pixels.
                    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
                    cairo_stroke(cr);
                    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                           CAIRO_FONT_WEIGHT_NORMAL);
                    cairo_set_font_size(cr, 12);
                    cairo_move_to(cr, x, y + h + 13);
                    cairo_show_text(cr, tile.label.c_str());
                    const std::string size = std::to_string(static_cast<int>(std::lround(w))) + " x " +
                                             std::to_string(static_cast<int>(std::lround(h)));
                    cairo_move_to(cr, x, y + h + 26);
                    cairo_show_text(cr, size.c_str());
                }
                x += cellWidth + kMargin;
                // kLabelHeight covers the two text lines, whose baselines lie 13 and 26 below the
                // picture.
                rowHeight = std::max(rowHeight, h + kLabelHeight);
            }
            y += rowHeight + 2 * kMargin;
        }
        return y;
    };

    const int height = static_cast<int>(std::ceil(layout(nullptr)));
    Image page = makeImage(kPageWidth, height);
    cairo_t* cr = cairo_create(page.get());
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_paint(cr);
    layout(cr);
    cairo_destroy(cr);
    savePicture(page, outputPath);
}

} // namespace qbp::tools

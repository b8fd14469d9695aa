/*
 * Renders the requested characters of a TrueType font with an outline, a drop shadow and a
 * vertical colour gradient, packs them into one page, and writes the page as PNG with a text .fnt
 * description. FreeType supplies two coverage masks per glyph, the plain shape and its widened
 * border, which are layered into float pixels. The packing then sets the page positions that both
 * the drawing and the .fnt lines use, so it has to come before them. Failures are reported by
 * exception.
 */
#include "tools/assettool/BitmapFont.h"

#include "tools/assettool/Raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace qbp::tools {

namespace {

// Channels run from 0 to 1 and colour is not multiplied by alpha; that happens when the page is
// written.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Straight-alpha "over".
Rgba over(const Rgba& top, const Rgba& under) {
    // Half-opaque white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and r = (1 * 0.5 + 0 * 1 *
    // 0.5) / 1 = 0.5.
    const float a = top.a + under.a * (1 - top.a);
    // Two fully transparent pixels would otherwise lead to a division by zero.
    if (a <= 0) {
        return {};
    }
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// An 8-bit mask together with its place relative to the pen and the baseline, so that masks of
// different sizes can be sampled at the same point.
struct Coverage {
    int left = 0; // pixels right of the pen
    int top = 0;  // pixels above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    float at(int x, int y) const // x right of the pen, y below the baseline
    {
        // Turns pen coordinates into mask cells. With top = 10, y = -10 is row 0 and y = -1, just
        // above the baseline, is row 9. Points outside read as 0, so a caller may sample beyond
        // the mask.
        const int cx = x - left;
        const int cy = y + top;
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) {
            return 0;
        }
        return static_cast<float>(alpha[pixelIndex(cx, cy, width)]) / 255.0f;
    }
};

Coverage render(FT_Glyph glyph) {
    // FT_Glyph_To_Bitmap replaces the glyph it is given and, with the last argument 1, frees the
    // old one. Working on a copy leaves the caller's outline usable for stroking.
    FT_Glyph copy = nullptr;
    FT_Glyph_Copy(glyph, &copy);
    if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(copy);
        throw std::runtime_error("cannot render a glyph");
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    Coverage out;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.alpha.resize(pixelIndex(0, out.height, out.width));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // FreeType's rows are pitch bytes apart, which can be more than the width, while the
            // copy is packed without gaps.
            out.alpha[pixelIndex(x, y, out.width)] =
                bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
        }
    }
    // The bitmap's buffer belongs to this glyph, so it may be released only after the pixels are
    // copied.
    FT_Done_Glyph(copy);
    return out;
}

struct Glyph {
    unsigned code = 0;
    int xoffset = 0; // from the pen to the picture's left edge
    int yoffset = 0; // from the line's top to the picture's top edge
    int advance = 0;
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    int x = 0; // place in the page
    int y = 0;
};

} // namespace

void writeBitmapFont(const BitmapFontOptions& options, const std::string& folder, const std::string& stem) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    // The owners are destroyed in reverse order of declaration, so stroker and face are released
    // before the library they came from.
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, options.ttfPath.c_str(), 0, &face) != 0) {
        throw std::runtime_error(options.ttfPath + ": cannot open the font");
    }
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceOwner(face, FT_Done_Face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize));

    // Both widths grow with the font but stay at 2 pixels or more. A size of 40 gives an outline
    // of lround(3.4) = 3 and a shadow of lround(2.4) = 2.
    const int outline = std::max(2, static_cast<int>(std::lround(options.pixelSize * 0.085)));
    const int shadow = std::max(2, static_cast<int>(std::lround(options.pixelSize * 0.06)));
    // FreeType's metrics count 64ths of a pixel, hence the shift by 6. The descender lies below
    // the baseline and is negative, so its sign is turned.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int base = ascender + outline;
    // The outline adds room above and below, the shadow only below. With ascender 37, descender
    // 10, outline 3 and shadow 2 the line is 37 + 10 + 6 + 2 = 55 high.
    const int lineHeight = ascender + descender + 2 * outline + shadow;

    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library, &stroker);
    std::unique_ptr<FT_StrokerRec_, void (*)(FT_Stroker)> strokerOwner(stroker, FT_Stroker_Done);
    // The stroker's radius is in 64ths of a pixel too.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);

    const Rgba shadowColour{0.25f, 0.12f, 0.03f, 0.55f};
    const Rgba outlineColour{0.36f, 0.19f, 0.05f, 1.0f};
    const Rgba fillTop{1.0f, 1.0f, 0.97f, 1.0f};
    const Rgba fillBottom{1.0f, 0.89f, 0.62f, 1.0f};
    const int capHeight = std::max(1, static_cast<int>(std::lround(options.pixelSize * 0.72)));

    std::vector<Glyph> glyphs;
    // The text is taken byte by byte, one character code per byte. The unsigned type keeps bytes
    // from 128 up from turning negative.
    for (unsigned char ch : options.characters) {
        // Index 0 is the font's missing-glyph picture, so it is refused rather than drawn.
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (index == 0) {
            throw std::runtime_error(options.ttfPath + ": the font has no glyph for '" + std::string(1, ch) +
                                     "'");
        }
        // Embedded bitmaps are ruled out because the stroker needs an outline.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
            throw std::runtime_error("cannot load a glyph");
        }
        Glyph out;
        out.code = ch;
        out.advance = static_cast<int>(face->glyph->advance.x >> 6) + outline;
        FT_Glyph glyph = nullptr;
        FT_Get_Glyph(face->glyph, &glyph);
        // The glyph is still listed with its advance and an empty picture, so the text keeps its
        // gap.
        if (face->glyph->outline.n_points == 0) { // space: nothing to draw
            FT_Done_Glyph(glyph);
            out.yoffset = 0;
            glyphs.push_back(std::move(out));
            continue;
        }
        const Coverage fill = render(glyph);
        FT_Glyph stroked = nullptr;
        FT_Glyph_Copy(glyph, &stroked);
        // The third argument, 0, asks for the outer border: a widened shape on which the fill is
        // laid. The last one frees the unstroked copy.
        FT_Glyph_StrokeBorder(&stroked, stroker, 0, 1);
        const Coverage border = render(stroked);
        FT_Done_Glyph(stroked);
        FT_Done_Glyph(glyph);

        // Picture box relative to the pen: the border, and the border moved down by the shadow.
        const int left = border.left;
        const int right = border.left + border.width;
        const int top = border.top;                             // above the baseline
        // A border 40 high that reaches 33 above the baseline leaves 7 below it; a shadow of 2
        // makes that 9, and the picture 33 + 9 = 42 high.
        const int bottom = border.height - border.top + shadow; // below the baseline
        out.width = right - left;
        out.height = top + bottom;
        out.xoffset = left + outline / 2; // half the outline hangs into the previous advance
        out.yoffset = base - top;
        out.pixels.resize(pixelIndex(0, out.height, out.width));
        for (int py = 0; py < out.height; ++py) {
            const int y = py - top; // below the baseline
            // The gradient runs from 0 at cap height to 1 at the baseline and is held at the ends.
            // With capHeight 29, y = -29 gives 0, y = -14 gives 15 / 29 or about 0.52, and
            // anything below the baseline gives 1.
            const float t =
                std::clamp(static_cast<float>(y + capHeight) / static_cast<float>(capHeight), 0.0f, 1.0f);
            const Rgba fillColour{fillTop.r + (fillBottom.r - fillTop.r) * t,
                                  fillTop.g + (fillBottom.g - fillTop.g) * t,
                                  fillTop.b + (fillBottom.b - fillTop.b) * t, 1.0f};
            for (int px = 0; px < out.width; ++px) {
                const int x = px + left;
                // Layers go from back to front: shadow, outline, fill. Sampling the border at y -
                // shadow moves the shadow down by that many pixels.
                Rgba pixel{shadowColour.r, shadowColour.g, shadowColour.b,
                           shadowColour.a * border.at(x, y - shadow)};
                pixel = over({outlineColour.r, outlineColour.g, outlineColour.b, border.at(x, y)}, pixel);
                pixel = over({fillColour.r, fillColour.g, fillColour.b, fill.at(x, y)}, pixel);
                out.pixels[pixelIndex(px, py, out.width)] = pixel;
            }
        }
        glyphs.push_back(std::move(out));
    }

    // Shelf-pack the glyphs, tallest first, with a transparent gap of 2 pixels.
    constexpr int kGap = 2;
    // Sorting pointers leaves the glyphs in the order of the requested characters for the .fnt
    // lines. The vector must not grow from here on, or the pointers would dangle.
    std::vector<Glyph*> order;
    order.reserve(glyphs.size());
    for (Glyph& glyph : glyphs) {
        order.push_back(&glyph);
    }
    std::sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        // Ties in height are settled by character code, so that different characters of equal
        // height pack in a fixed order.
        return a->height != b->height ? a->height > b->height : a->code < b->code;
    });
    int pageWidth = 256;
    int pageHeight = 0;
    // The packing is repeated from scratch at double the width until the page is no taller than
    // wide, or the width has reached 2048.
    for (;; pageWidth *= 2) {
        int x = kGap;
        int y = kGap;
        int shelf = 0;
        for (Glyph* glyph : order) {
            // A glyph that would run into the right margin opens a new shelf below the tallest
            // glyph of the current one.
            if (x + glyph->width + kGap > pageWidth) {
                x = kGap;
                y += shelf + kGap;
                shelf = 0;
            }
            glyph->x = x;
            glyph->y = y;
            x += glyph->width + kGap;
            shelf = std::max(shelf, glyph->height);
        }
        // The height is rounded up to a multiple of 4: 101 becomes (101 + 3) / 4 * 4 = 104.
        pageHeight = (y + shelf + kGap + 3) / 4 * 4;
        if (pageHeight <= pageWidth || pageWidth >= 2048) {
            break;
        }
    }
    if (pageHeight > 2048) {
        throw std::runtime_error("the glyphs do not fit a 2048 square page");
    }

    Image page = makeImage(pageWidth, pageHeight);
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y) {
            std::uint32_t* row = pixelRow(page, glyph.y + y);
            for (int x = 0; x < glyph.width; ++x) {
                const Rgba& p = glyph.pixels[pixelIndex(x, y, glyph.width)];
                auto channel = [&](float v) {
                    // Cairo's ARGB format wants colour multiplied by alpha. A pure shadow pixel
                    // with red 0.25 and alpha 0.55 is stored as red 35 and alpha 140.
                    return static_cast<std::uint32_t>(std::lround(v * p.a * 255));
                };
                row[glyph.x + x] = (static_cast<std::uint32_t>(std::lround(p.a * 255)) << 24) |
                                   (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
            }
        }
    }
    // Cairo has to be told that the pixels were changed directly, before it uses the surface
    // again.
    cairo_surface_mark_dirty(page.get());
    savePicture(page, folder + "/" + stem + ".png");

    const std::string fntPath = folder + "/" + stem + ".fnt";
    std::ofstream out(fntPath);
    out << "info face=\"" << options.faceName << "\" size=" << options.pixelSize
        << " scale=" << options.pixelsPerUnit << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " pages=1\n";
    out << "page id=0 file=\"" << stem << ".png\"\n";
    for (const Glyph& glyph : glyphs) {
        out << "char id=" << glyph.code << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.width
            << " height=" << glyph.height << " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset
            << " xadvance=" << glyph.advance << " page=0\n";
    }
    if (FT_HAS_KERNING(face)) {
        // Kerning depends on the order of the two characters, so both orders of a pair are asked
        // for, as is a character followed by itself. Amounts that come to 0 whole pixels are left
        // out.
        for (const Glyph& first : glyphs) {
            for (const Glyph& second : glyphs) {
                FT_Vector kern{};
                FT_Get_Kerning(face, FT_Get_Char_Index(face, first.code),
                               FT_Get_Char_Index(face, second.code), FT_KERNING_DEFAULT, &kern);
                const int amount = static_cast<int>(kern.x >> 6);
                if (amount != 0) {
                    out << "kerning first=" << first.code << " second=" << second.code << " amount=" << amount
                        << "\n";
                }
            }
        }
    }
    // A stream that failed to open or to write stays failed, so one test after the last output is
    // enough to notice it.
    if (!out) {
        throw std::runtime_error(fntPath + ": cannot write");
    }
}

} // namespace qbp::tools

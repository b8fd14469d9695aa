/*
 * Lays out and draws blocks of UTF-8 text with SDL2_ttf. measureText and renderText both go
 * through layout, which opens the fonts, breaks the text into lines and fixes the block's pixel
 * size, so a measured size and a rendered surface agree for the same arguments. renderText then
 * draws the lines one by one onto a transparent canvas, outline first and fill on top. Opened
 * fonts sit in one map that all calls share without a lock, so calls must not overlap across
 * threads.
 */
#include "engine/render/TrueTypeText.h"

#include "engine/base/ResourceReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <tuple>

namespace engine {

namespace {

using FontKey = std::tuple<std::string, int, int>;

std::map<FontKey, TtfFontPtr>& fonts() {
    static std::map<FontKey, TtfFontPtr> cache;
    return cache;
}

// Gives 0 for an empty text and for one SDL2_ttf cannot measure, so such a line adds no width and
// does not fail the layout.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the UTF-8 sequence that starts with `lead`.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the cutting loop in
    // wrapParagraph moves on whatever the input.
    return 1;
}

// Fills greedily: a word joins the line as long as the whole candidate, measured afresh, fits
// maxWidth.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    // The <= gives an empty paragraph, or the end after a trailing space, one more pass with an
    // empty word. "a b" runs with i = 0 and 2, then stops at 4.
    while (i <= paragraph.size()) {
        size_t space = paragraph.find(' ', i);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(i, space - i);
        std::string candidate = line;
        // Spaces that open a paragraph vanish here, since nothing is added to an empty line; a
        // double space inside a line stays.
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        if (textWidth(font, candidate) <= maxWidth || (line.empty() && word.empty())) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // A word wider than the line is cut between characters.
            std::string piece;
            for (size_t k = 0; k < word.size();) {
                // The minimum keeps a sequence cut short at the word's end inside the word: a lead
                // byte 0xE2 asks for 3 bytes, but with one left n is 1.
                const size_t n =
                    std::min(sequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
                const std::string longer = piece + word.substr(k, n);
                // An empty piece takes the character whatever its width, so each cut line holds at
                // least one and no empty line comes out when maxWidth is narrower than a glyph.
                if (!piece.empty() && textWidth(font, longer) > maxWidth) {
                    out.push_back(piece);
                    piece = word.substr(k, n);
                } else {
                    piece = longer;
                }
                k += n;
            }
            // The word's tail stays open, so the following words can still join it.
            line = piece;
        }
        i = space + 1;
    }
    // Pushed even when empty, which keeps a blank paragraph as a row of its own.
    out.push_back(line);
}

int toPixels(float units, float pixelsPerUnit) {
    return static_cast<int>(std::lround(units * pixelsPerUnit));
}

// What layout works out, in pixels. The fonts are borrowed from the cache and must not be used
// after purgeFonts. height is the box and textHeight the lines with their outline; the two differ
// when the style fixes a height.
struct Block {
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    std::vector<std::string> lines;
    int outline = 0;
    int lineSkip = 0;
    int width = 0;
    int height = 0;
    int textHeight = 0;
};

bool layout(const std::string& text, const TextStyle& style, float pixelsPerUnit, Block& block) {
    const int pixelSize = std::max(1, toPixels(style.fontSize, pixelsPerUnit));
    block.font = openFont(style.fontPath, pixelSize);
    if (block.font == nullptr) return false;
    // An outline that rounds to nothing still gets one pixel: 0.3 units at scale 1 rounds to 0 and
    // becomes 1.
    block.outline = style.outlineWidth > 0 ? std::max(1, toPixels(style.outlineWidth, pixelsPerUnit)) : 0;
    if (block.outline > 0) block.outlineFont = openFont(style.fontPath, pixelSize, block.outline);
    // Also the fallback when the outline font fails to open: the text is then laid out and drawn
    // without a rim.
    if (block.outlineFont == nullptr) block.outline = 0;
    const int boxWidth = style.dimensions.width > 0 ? toPixels(style.dimensions.width, pixelsPerUnit) : 0;
    // The rim takes room on both sides: a 200 pixel box with a 3 pixel outline wraps at 194. The
    // lower bound of 1 matters because 0 would switch wrapping off in breakLines.
    block.lines = breakLines(block.font, text, boxWidth > 0 ? std::max(1, boxWidth - 2 * block.outline) : 0);
    block.lineSkip = std::max(TTF_FontLineSkip(block.font), TTF_FontHeight(block.font));
    int widest = 0;
    for (const std::string& line : block.lines)
        widest = std::max(widest, textWidth(block.font, line));
    // Three lines with a skip of 20 and an outline of 2 make 3 * 20 + 2 * 2 = 64.
    block.textHeight = block.lineSkip * static_cast<int>(block.lines.size()) + 2 * block.outline;
    block.width = boxWidth > 0 ? boxWidth : widest + 2 * block.outline;
    block.height =
        style.dimensions.height > 0 ? toPixels(style.dimensions.height, pixelsPerUnit) : block.textHeight;
    block.width = std::max(block.width, 1);
    block.height = std::max(block.height, 1);
    return true;
}

SDL_Color toSdl(const Color4B& c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// Whether every table a TrueType or OpenType font's directory lists lies within the file. FreeType
// opens a font cut short as long as its first tables are there, and its glyphs then fail one by one
// as they are drawn; a collection (ttcf) is not looked into.
bool fontTablesWithinFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return true; // TTF_OpenFont says so itself
    const std::streamoff size = in.tellg();
    in.seekg(0);
    // Reads big-endian, as font files store numbers. A read past the end leaves the stream failed,
    // which the code below tests before it relies on a value.
    const auto read32 = [&in]() -> std::uint32_t {
        std::array<unsigned char, 4> b{};
        in.read(reinterpret_cast<char*>(b.data()), 4);
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    const std::uint32_t version = read32();
    if (version == 0x74746366u) return true; // "ttcf"
    // The table count is the upper half of this word: 0x000C0080 means 12 tables. The 16-byte
    // table records start after the 12-byte header.
    const std::uint32_t numTables = read32() >> 16;
    in.seekg(12);
    for (std::uint32_t i = 0; i < numTables && in; ++i) {
        read32(); // tag
        read32(); // checksum
        // Held in 64 bits so that offset + length cannot wrap round and pass the size test.
        const std::uint64_t offset = read32();
        const std::uint64_t length = read32();
        if (!in || offset + length > static_cast<std::uint64_t>(size)) return false;
    }
    return static_cast<bool>(in);
}

} // namespace

TTF_Font* openFont(const std::string& path, int pixelSize, int outline) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    auto& cache = fonts();
    // The outline is part of the key because TTF_SetFontOutline changes the font object itself;
    // the fill and the rim of one text need separate handles.
    const FontKey key{path, pixelSize, outline};
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();
    TtfFontPtr font(TTF_OpenFont(path.c_str(), pixelSize));
    // A failure is not cached, so the next call tries the file again.
    if (!font) return nullptr;
    // Opened, but cut short: used as far as it goes, and said once.
    if (!fontTablesWithinFile(path)) ResourceReport::damaged(path);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    TTF_Font* raw = font.get();
    cache.emplace(key, std::move(font));
    return raw;
}

// Every pointer openFont handed out is dead after this. SDL2_ttf stays initialised, and later
// calls fill the cache again.
void purgeFonts() {
    fonts().clear();
}

// Returns at least one line: "" gives one empty line, and "a\n" gives "a" and an empty one. With a
// null font only the explicit breaks count.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Takes the carriage return off a CRLF line end, which would otherwise be measured and
        // drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth > 0 && font != nullptr)
            wrapParagraph(font, paragraph, maxWidth, lines);
        else
            lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// width and height are left untouched when this returns false.
bool measureText(const std::string& text, const TextStyle& style, float pixelsPerUnit, int& width,
                 int& height) {
    Block block;
    if (!layout(text, style, pixelsPerUnit, block)) return false;
    width = block.width;
    height = block.height;
    return true;
}

SurfacePtr renderText(const std::string& text, const TextStyle& style, float pixelsPerUnit) {
    Block block;
    if (!layout(text, style, pixelsPerUnit, block)) return nullptr;
    SurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return nullptr;
    // Transparent, but in the text's own colour, so that later smoothing between a glyph's edge
    // and the empty canvas mixes in no black.
    SDL_FillRect(canvas.get(), nullptr,
                 SDL_MapRGBA(canvas->format, style.color.r, style.color.g, style.color.b, 0));

    // Goes negative when the text is taller than its box: 80 pixels of text centred in 50 start at
    // -15, and the blits clip both ends.
    int top = 0;
    if (style.vAlign == TextVAlignment::Center)
        top = (block.height - block.textHeight) / 2;
    else if (style.vAlign == TextVAlignment::Bottom)
        top = block.height - block.textHeight;

    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        // An empty line draws nothing but keeps its row, because y comes from the index.
        if (line.empty()) continue;
        const int lineWidth = textWidth(block.font, line) + 2 * block.outline;
        int x = 0;
        if (style.hAlign == TextHAlignment::Center)
            x = (block.width - lineWidth) / 2;
        else if (style.hAlign == TextHAlignment::Right)
            x = block.width - lineWidth;
        const int y = top + static_cast<int>(i) * block.lineSkip;
        if (block.outline > 0) {
            SurfacePtr rim(
                TTF_RenderUTF8_Blended(block.outlineFont, line.c_str(), toSdl(style.outlineColor)));
            if (rim) {
                SDL_SetSurfaceBlendMode(rim.get(), SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, rim->w, rim->h};
                SDL_BlitSurface(rim.get(), nullptr, canvas.get(), &at);
            }
        }
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(block.font, line.c_str(), toSdl(style.color)));
        if (!glyphs) continue;
        // Over an outline the glyphs blend; on their own they are copied so the edges keep their colour.
        SDL_SetSurfaceBlendMode(glyphs.get(), block.outline > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The rim reaches block.outline pixels beyond the glyphs on each side, so this shift
        // centres the fill in it.
        SDL_Rect at{x + block.outline, y + block.outline, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &at);
    }
    return canvas;
}

} // namespace engine

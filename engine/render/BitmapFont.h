// A bitmap font read from a `.fnt` descriptor (docs/formats.md): glyph rectangles on page
// textures, the line metrics and optional kerning. The font retains its page textures; the
// process-wide cache in `getOrLoad` keeps every font it loaded.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// What a `.fnt` file says, before any texture is loaded.
struct BitmapFontDescriptor {
    std::string face;
    int size = 0;
    float scale = 0.0f; // 0: the content scale factor
    int lineHeight = 0;
    int base = 0;
    std::map<int, std::string> pages; // id → file, relative to the descriptor
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;
    // False for a text cut short (fewer glyphs or kerning pairs than its "chars" and "kernings"
    // records say, or a last record without its last field); the glyphs that are there still serve.
    bool complete = true;
};

// Null when the text has no `common` record with a positive line height or no page.
std::optional<BitmapFontDescriptor> parseBitmapFont(std::string_view text);

// Decodes UTF-8; a malformed byte yields U+FFFD and decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);

class BitmapFont final : public Ref {
public:
    // The font of a `.fnt` file on the search path, loaded once and cached; null when the
    // descriptor or one of its pages cannot be read.
    static BitmapFont* getOrLoad(const std::string& fntFile);
    static void purgeCache();

    ~BitmapFont() override;

    const BitmapFontDescriptor& getDescriptor() const { return m_descriptor; }
    const BitmapGlyph* findGlyph(char32_t code) const;
    int kerningBetween(char32_t first, char32_t second) const;
    Texture2D* getPage(int id) const;
    // Pixels per design unit of the glyphs.
    float getScale() const;

private:
    BitmapFont() = default;

    BitmapFontDescriptor m_descriptor;
    std::map<int, Texture2D*> m_pages; // retained
};

} // namespace engine

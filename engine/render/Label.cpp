/*
 * Lays text out when it or its style changes, and draws it from the cached result. The TrueType
 * kinds measure the text at a fixed layout density to set the content size, and draw() renders the
 * texture later, when it is missing or the output's density has changed. The bitmap kind places
 * its glyphs during layout, and draw() sends one quad for each. Setters that can affect the size
 * go through relayout(), which first drops the rendered texture; a text colour change just drops
 * it. Creation has to settle the kind and the font before the first relayout().
 */
#include "engine/render/Label.h"

#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/render/RenderUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The static inside the function is built on first use, so the setting can be read or written at
// any point of start-up.
std::string& systemFontSetting() {
    static std::string path;
    return path;
}

bool fileReadable(const std::string& path) {
    return !path.empty() && FileUtils::isFileExist(path);
}

// The density text is measured at, so a label's size does not depend on the window.
float layoutDensity() {
    const float factor = Director::getInstance().getContentScaleFactor();
    return factor >= 1.0f ? factor : 1.0f;
}

// The density text is rendered at: the output's, in quarter steps so a resize re-renders rarely.
float renderDensity(const Renderer& renderer) {
    const float ppu = std::max(1.0f, renderer.getPixelsPerUnit());
    // Rounds up, so text is not rendered below the output's density: 1.3 becomes ceil(5.2) / 4 =
    // 1.5.
    return std::ceil(ppu * 4.0f) / 4.0f;
}

bool containsBold(std::string name) {
    // The name is taken by value and lowercased in place. The unsigned parameter matters, since
    // tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("bold") != std::string::npos;
}

} // namespace

void Label::setSystemFontPath(const std::string& path) {
    systemFontSetting() = path;
}

// A file that is not readable is passed over for the next choice. The setting and the environment
// variable name one file for both weights; just the DejaVu step looks at `bold`, and it falls back
// to the regular face. An empty result makes createTrueType() return null.
std::string Label::getSystemFontPath(bool bold) {
    if (fileReadable(systemFontSetting())) return systemFontSetting();
    if (const char* fromEnv = std::getenv("QBP_SYSTEM_FONT"); fromEnv != nullptr && fileReadable(fromEnv))
        return fromEnv;
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    std::string preferred = folder + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (fileReadable(preferred)) return preferred;
    if (fileReadable(folder + "DejaVuSans.ttf")) return folder + "DejaVuSans.ttf";
    return std::string();
}

Label::Label() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

Label::~Label() {
    dropTexture();
    // Gives back the reference taken in initBitmapFont(); the TrueType kinds have no bitmap font.
    if (m_bitmapFont != nullptr) m_bitmapFont->release();
}

// A TrueType-backed label of the font file at `path`; null when the font cannot be opened.
Label* Label::createTrueType(Kind kind, const std::string& path, const std::string& text, float fontSize,
                             const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The font is opened before a label exists, at the pixel size the layout will ask for, so a
    // bad file yields null rather than a label that cannot measure. Size 12.4 at density 2 gives
    // 24.8, rounded to 25; the lower limit of 1 keeps tiny sizes valid.
    if (path.empty() ||
        openFont(path, std::max(1, static_cast<int>(std::lround(fontSize * layoutDensity())))) == nullptr)
        return nullptr;
    return createAndInitWith<Label>(&Label::initTrueType, kind, path, text, fontSize, dimensions, hAlign,
                                    vAlign);
}

bool Label::initTrueType(Kind kind, const std::string& path, const std::string& text, float fontSize,
                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    m_kind = kind;
    m_style.fontPath = path;
    m_style.fontSize = fontSize;
    m_style.dimensions = dimensions;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    m_text = text;
    relayout();
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createTrueType(Kind::TrueType, FileUtils::getInstance().fullPathForFilename(fontFile), text,
                          fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createTrueType(Kind::SystemFont, getSystemFontPath(containsBold(fontName)), text, fontSize,
                          dimensions, hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    BitmapFont* font = BitmapFont::getOrLoad(fntFile);
    if (font == nullptr) return nullptr;
    return createAndInitWith<Label>(&Label::initBitmapFont, font, text, hAlign, maxLineWidth);
}

bool Label::initBitmapFont(BitmapFont* font, const std::string& text, TextHAlignment hAlign,
                           float maxLineWidth) {
    // relayout() branches on the kind and reads the font, so both are set before it runs.
    m_kind = Kind::BitmapFont;
    m_bitmapFont = font;
    font->retain();
    m_style.hAlign = hAlign;
    // A negative line width becomes 0, which means no wrapping.
    m_style.dimensions = Size{std::max(0.0f, maxLineWidth), 0.0f};
    m_text = text;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs nothing and keeps the rendered texture.
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, m_style.vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == m_style.hAlign && vAlign == m_style.vAlign) return;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative parts become 0, which lets that side follow the text.
    m_style.dimensions = Size{std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setMaxLineWidth(float width) {
    setDimensions(width, m_style.dimensions.height);
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == m_style.fontSize) return;
    m_style.fontSize = size;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == m_style.color) return;
    m_style.color = color;
    // The colour is drawn into the texture but does not affect the measured size, so the texture
    // is dropped without a new layout.
    dropTexture();
}

void Label::enableOutline(const Color4B& color, float width) {
    m_style.outlineColor = color;
    m_style.outlineWidth = std::max(0.0f, width);
    // Unlike a colour change this lays out again, because measureText() is given the style that
    // holds the outline width.
    relayout();
}

void Label::disableOutline() {
    m_style.outlineWidth = 0.0f;
    relayout();
}

void Label::setBMFontSize(float size) {
    m_bmFontSize = std::max(0.0f, size);
    relayout();
}

float Label::getLineHeight() const {
    if (m_kind == Kind::BitmapFont) {
        const auto& d = m_bitmapFont->getDescriptor();
        // With a size of 10 the line height is 40 units. With no size set, a descriptor line
        // height of 64 at font scale 2 gives 32.
        return m_bmFontSize > 0 ? 4.0f * m_bmFontSize
                                : static_cast<float>(d.lineHeight) / m_bitmapFont->getScale();
    }
    TTF_Font* font = openFont(m_style.fontPath,
                              std::max(1, static_cast<int>(std::lround(m_style.fontSize * layoutDensity()))));
    // If the font can no longer be opened, the font size stands in as an estimate.
    if (font == nullptr) return m_style.fontSize;
    // Takes the larger of the font's line spacing and glyph height, then turns pixels back into
    // design units.
    return static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font))) / layoutDensity();
}

void Label::dropTexture() {
    if (m_texture != nullptr) m_texture->release();
    m_texture = nullptr;
    // No render density equals 0, as renderDensity() gives at least 1. Marking the graph here
    // covers the setters that come through this method, so they need not do it themselves.
    m_textureDensity = 0.0f;
    markGraphChanged();
}

void Label::relayout() {
    dropTexture();
    if (m_kind == Kind::BitmapFont)
        layoutBitmap();
    else
        layoutTrueType();
}

void Label::layoutTrueType() {
    const float density = layoutDensity();
    int width = 0;
    int height = 0;
    // When measuring fails, the content size and line count of the previous layout stay.
    if (!measureText(m_text, m_style, density, width, height)) return;
    TTF_Font* font =
        openFont(m_style.fontPath, std::max(1, static_cast<int>(std::lround(m_style.fontSize * density))));
    // The wrap width goes to the line breaker in pixels: 100 units at density 2 are 200. Zero
    // means no wrapping.
    const int wrap =
        m_style.dimensions.width > 0 ? static_cast<int>(std::lround(m_style.dimensions.width * density)) : 0;
    m_lineCount = static_cast<int>(breakLines(font, m_text, wrap).size());
    Size size{static_cast<float>(width) / density, static_cast<float>(height) / density};
    // Empty text without a fixed width takes no width but keeps the measured height. Fixed
    // dimensions, applied next, override the measured ones side by side.
    if (m_text.empty() && m_style.dimensions.width <= 0) size.width = 0;
    if (m_style.dimensions.width > 0) size.width = m_style.dimensions.width;
    if (m_style.dimensions.height > 0) size.height = m_style.dimensions.height;
    setContentSize(size);
}

// Works in two passes. The first walks the text in font pixels with y pointing down, moving a pen
// and breaking lines; the second aligns each line and converts its glyphs to design units with y
// pointing up.
void Label::layoutBitmap() {
    m_glyphs.clear();
    const BitmapFontDescriptor& font = m_bitmapFont->getDescriptor();
    // A line height of 50 pixels at size 10 gives 40 / 50 = 0.8 units per pixel, so a line limit
    // of 200 units becomes 250 pixels.
    const float unitsPerPixel = m_bmFontSize > 0 ? 4.0f * m_bmFontSize / static_cast<float>(font.lineHeight)
                                                 : 1.0f / m_bitmapFont->getScale();
    const float maxWidthPx = m_style.dimensions.width > 0 ? m_style.dimensions.width / unitsPerPixel : 0.0f;

    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f; // pixels
    };
    std::vector<Line> lines(1);
    float pen = 0.0f;
    char32_t previous = 0;
    // SIZE_MAX means that the current line has no space to break at.
    size_t lastSpaceGlyph = SIZE_MAX; // index in the line's glyphs after the last space
    float penAtSpace = 0.0f;
    for (const char32_t code : decodeUtf8(m_text)) {
        if (code == U'\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0.0f;
            // Kerning does not reach across a line break, and a space on the finished line must
            // not serve as a break for the new one.
            previous = 0;
            lastSpaceGlyph = SIZE_MAX;
            continue;
        }
        const BitmapGlyph* glyph = m_bitmapFont->findGlyph(code);
        if (glyph == nullptr) continue; // not in the font: no glyph, no advance
        // A character missing from the font leaves `previous` alone, so its neighbours are kerned
        // as if they stood side by side.
        if (previous != 0) pen += static_cast<float>(m_bitmapFont->kerningBetween(previous, code));
        if (code == U' ') {
            // Noted before the space's own glyph is added and before its advance. If the line
            // breaks here, the index is where to cut and the pen position is the line's width
            // without that space.
            lastSpaceGlyph = lines.back().glyphs.size();
            penAtSpace = pen;
        }
        Texture2D* page = m_bitmapFont->getPage(glyph->page);
        // Glyphs without pixels, as a space often is, add no quad but still advance the pen below.
        if (page != nullptr && glyph->width > 0 && glyph->height > 0) {
            const float tw = static_cast<float>(page->getPixelsWide());
            const float th = static_cast<float>(page->getPixelsHigh());
            PlacedGlyph placed;
            placed.local = Rect{pen + static_cast<float>(glyph->xOffset), static_cast<float>(glyph->yOffset),
                                static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
            // Texture coordinates are fractions of the page: pixel 64 on a page 256 wide is 0.25.
            placed.uvTopLeft = Vec2{static_cast<float>(glyph->x) / tw, static_cast<float>(glyph->y) / th};
            placed.uvBottomRight = Vec2{static_cast<float>(glyph->x + glyph->width) / tw,
                                        static_cast<float>(glyph->y + glyph->height) / th};
            placed.page = glyph->page;
            lines.back().glyphs.push_back(placed);
        }
        pen += static_cast<float>(glyph->xAdvance);
        previous = code;
        // A space that passes the limit does not wrap by itself; the next visible character does.
        // A word with no space before it on its line runs over the limit, as there is nowhere to
        // break.
        if (maxWidthPx > 0 && pen > maxWidthPx && lastSpaceGlyph != SIZE_MAX && code != U' ') {
            // Wrap at the last space: the glyphs after it move to a new line.
            Line next;
            // The moved glyphs restart at the left edge. With the space at 80 and an advance of 10
            // the shift is 90, so a glyph at 95 lands at 5 and a pen at 110 goes to 20. The space
            // glyph exists, since a space was found on this line.
            const float shift = penAtSpace + static_cast<float>(m_bitmapFont->findGlyph(U' ')->xAdvance);
            auto& current = lines.back().glyphs;
            for (size_t i = lastSpaceGlyph; i < current.size(); ++i) {
                PlacedGlyph moved = current[i];
                if (i == lastSpaceGlyph && moved.local.origin.x < shift - 0.5f) continue; // the space itself
                moved.local.origin.x -= shift;
                next.glyphs.push_back(moved);
            }
            // Cuts the moved glyphs and the space off the old line. `current` refers into `lines`,
            // so its last use must come before the push_back below, which may move the storage.
            current.resize(lastSpaceGlyph);
            lines.back().width = penAtSpace;
            pen -= shift;
            lines.push_back(std::move(next));
            lastSpaceGlyph = SIZE_MAX;
        }
    }
    // The last line has no break to close it, so its width is stored here.
    lines.back().width = pen;

    float widest = 0.0f;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const float lineHeight = static_cast<float>(font.lineHeight);
    // With a line limit, lines are aligned within that limit; otherwise within the widest line. A
    // line wider than the limit gets a negative shift when centred: 120 in a box of 100 starts at
    // -10.
    const float boxWidth = maxWidthPx > 0 ? maxWidthPx : widest;
    const float boxHeight = lineHeight * static_cast<float>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        float shiftX = 0.0f;
        if (m_style.hAlign == TextHAlignment::Center)
            shiftX = (boxWidth - lines[i].width) * 0.5f;
        else if (m_style.hAlign == TextHAlignment::Right)
            shiftX = boxWidth - lines[i].width;
        const float lineTop = lineHeight * static_cast<float>(i);
        // A copy, because its rectangle is rewritten from line pixels to label units before it is
        // stored.
        for (PlacedGlyph glyph : lines[i].glyphs) {
            // Pixels from the top-left (y down) to design units from the bottom-left (y up).
            const float x = (glyph.local.origin.x + shiftX) * unitsPerPixel;
            const float top = (lineTop + glyph.local.origin.y) * unitsPerPixel;
            const float w = glyph.local.size.width * unitsPerPixel;
            const float h = glyph.local.size.height * unitsPerPixel;
            // Turns the y axis over: in a box 100 high, a glyph 30 high whose top is 20 down gets
            // its lower edge at 100 - 20 - 30 = 50.
            glyph.local = Rect{x, boxHeight * unitsPerPixel - top - h, w, h};
            m_glyphs.push_back(glyph);
        }
    }
    m_lineCount = static_cast<int>(lines.size());
    // There is at least one line, so empty text has no width but keeps the height of one line.
    setContentSize(Size{m_text.empty() ? 0.0f : boxWidth * unitsPerPixel, boxHeight * unitsPerPixel});
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_kind == Kind::BitmapFont)
        drawBitmap(renderer, nodeToWorld);
    else
        drawTrueType(renderer, nodeToWorld);
}

void Label::drawBitmap(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color = displayedVertexColor(*this);
    // Corners go bottom left, bottom right, top left, top right. Texture v grows downwards while
    // the label's y grows upwards, so the lower corners take the larger v.
    for (const PlacedGlyph& glyph : m_glyphs) {
        const Rect& r = glyph.local;
        const Vertex quad[4] = {
            {applyTransform(nodeToWorld, r.getMinX(), r.getMinY()), color,
             Vec2{glyph.uvTopLeft.x, glyph.uvBottomRight.y}},
            {applyTransform(nodeToWorld, r.getMaxX(), r.getMinY()), color, glyph.uvBottomRight},
            {applyTransform(nodeToWorld, r.getMinX(), r.getMaxY()), color, glyph.uvTopLeft},
            {applyTransform(nodeToWorld, r.getMaxX(), r.getMaxY()), color,
             Vec2{glyph.uvBottomRight.x, glyph.uvTopLeft.y}},
        };
        renderer.drawQuad(m_bitmapFont->getPage(glyph.page), quad);
    }
}

void Label::drawTrueType(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_text.empty()) return;
    const float density = renderDensity(renderer);
    // Rendering waits until drawing because the output's density is known from the renderer. The
    // texture then serves later frames until the density moves to another quarter step or
    // dropTexture() clears it.
    if (m_texture == nullptr || density != m_textureDensity) {
        if (m_texture != nullptr) m_texture->release();
        m_texture = Texture2D::createWithSurface(renderText(m_text, m_style, density));
        // After a failed render the pointer is null, so nothing is drawn this time and the next
        // draw tries again.
        if (m_texture == nullptr) return;
        // The label takes its own reference, which dropTexture() or the next change of density
        // gives back.
        m_texture->retain();
        m_textureDensity = density;
    }
    const Size size = getContentSize();
    // The rendered block may differ from the measured one by a pixel of rounding; it fills the box.
    const Color4B color = displayedVertexColor(*this);
    const Vertex quad[4] = {
        {applyTransform(nodeToWorld, 0, 0), color, Vec2{0, 1}},
        {applyTransform(nodeToWorld, size.width, 0), color, Vec2{1, 1}},
        {applyTransform(nodeToWorld, 0, size.height), color, Vec2{0, 0}},
        {applyTransform(nodeToWorld, size.width, size.height), color, Vec2{1, 0}},
    };
    renderer.drawQuad(m_texture, quad);
}

} // namespace engine

// A text node in one of three kinds: a TrueType font file, the system font (DejaVu Sans unless a
// setting names another file), or a bitmap font (`.fnt`). Its content size follows its text; the
// anchor, transform, colour and opacity work as for any node. TrueType text is rendered at the
// output's pixel density when drawn, so it stays sharp in a large window. The label owns its
// rendered text texture and retains its bitmap font.
#pragma once

#include "engine/base/Node.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TrueTypeText.h"

#include <string>
#include <vector>

namespace engine {

class Label : public Node {
public:
    enum class Kind { TrueType, SystemFont, BitmapFont };

    // Null when the font file cannot be found or opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::kZero,
                                TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // `fontName` picks the bold face when it says "bold"; null only when no system font file exists.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::kZero,
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    // Null when the descriptor or its pages cannot be read. `maxLineWidth` (design units, 0 = none)
    // wraps at spaces.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0.0f);

    // The system font: a settable file path, else $QBP_SYSTEM_FONT, else DejaVu Sans from the usual
    // fontconfig folder.
    static void setSystemFontPath(const std::string& path);
    static std::string getSystemFontPath(bool bold = false);

    ~Label() override;

    Kind getKind() const { return m_kind; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getStringNumLines() const { return m_lineCount; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_style.vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(m_style.hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlign; }

    // A fixed box (design units); zero parts follow the text. Width > 0 wraps the lines.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_style.dimensions.width; }

    // TrueType and system font: size in design units, glyph colour and outline.
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.color; }
    void enableOutline(const Color4B& color, float width);
    void disableOutline();

    // Bitmap font: a size N gives a line height of 4 × N design units; 0 shows the font at its own size.
    void setBMFontSize(float size);
    float getBMFontSize() const { return m_bmFontSize; }
    // Design units from one line's top to the next.
    float getLineHeight() const;

    // TrueType kinds: the block rendered for the last frame (null before the first draw). Borrowed.
    Texture2D* getRenderedTexture() const { return m_texture; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    friend class CreateAccess;

private:
    static Label* createTrueType(Kind kind, const std::string& path, const std::string& text, float fontSize,
                                 const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    bool initTrueType(Kind kind, const std::string& path, const std::string& text, float fontSize,
                      const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    bool initBitmapFont(BitmapFont* font, const std::string& text, TextHAlignment hAlign, float maxLineWidth);
    void relayout();
    void layoutBitmap();
    void layoutTrueType();
    void drawBitmap(Renderer& renderer, const AffineTransform& nodeToWorld);
    void drawTrueType(Renderer& renderer, const AffineTransform& nodeToWorld);
    void dropTexture();

    struct PlacedGlyph {
        Rect local; // design units in the label's box
        Vec2 uvTopLeft;
        Vec2 uvBottomRight;
        int page = 0;
    };

    Kind m_kind = Kind::TrueType;
    std::string m_text;
    TextStyle m_style;
    int m_lineCount = 0;
    // TrueType: the rendered block and the density it was rendered at.
    Texture2D* m_texture = nullptr;
    float m_textureDensity = 0.0f;
    // Bitmap font.
    BitmapFont* m_bitmapFont = nullptr;
    float m_bmFontSize = 0.0f;
    std::vector<PlacedGlyph> m_glyphs;
};

} // namespace engine

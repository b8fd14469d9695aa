// TrueType text through SDL2_ttf: a cache of opened fonts by (file, pixel size, outline), line
// breaking, and rendering a whole text block into one RGBA surface. The caller owns the surface;
// the cache owns the fonts for the life of the process (or until purgeFonts()).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

struct TextStyle {
    std::string fontPath;   // a full path to a .ttf / .otf file
    float fontSize = 12.0f; // design units
    Size dimensions;        // 0 width: no wrapping; 0 height: as tall as the text
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    float outlineWidth = 0.0f; // design units; 0 draws no outline
};

// The opened font, or null when the file is missing or not a font.
TTF_Font* openFont(const std::string& path, int pixelSize, int outline = 0);
void purgeFonts();

// Lines of `text` after explicit breaks and, when `maxWidth` > 0, word wrapping (pixels); a word
// longer than the width is broken between characters.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int maxWidth);

// The block's size in pixels at `pixelsPerUnit`; false when the font cannot be opened.
bool measureText(const std::string& text, const TextStyle& style, float pixelsPerUnit, int& width,
                 int& height);
// The block rendered at `pixelsPerUnit`; null when the font cannot be opened. An empty text
// gives a transparent surface of the measured size (at least 1 × 1).
SurfacePtr renderText(const std::string& text, const TextStyle& style, float pixelsPerUnit);

} // namespace engine

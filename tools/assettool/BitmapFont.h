// Renders a bitmap font (descriptor + one page texture, docs/formats.md) from a TrueType font with
// cream glyphs, a dark-brown outline and a soft drop shadow baked into the page.
#pragma once

#include <string>

namespace qbp::tools {

struct BitmapFontOptions {
    std::string ttfPath;
    std::string characters;                // every character to include (printable ASCII)
    int pixelSize = 112;                   // em size in pixels of the atlas
    double pixelsPerUnit = 2;              // written as the descriptor's scale
    std::string faceName = "QuillRounded"; // the face name written into the descriptor
};

// Writes `<folder>/<stem>.fnt` and `<folder>/<stem>.png`. Throws std::runtime_error on failure,
// including a character the TrueType font lacks.
void writeBitmapFont(const BitmapFontOptions& options, const std::string& folder, const std::string& stem);

} // namespace qbp::tools

// The sprite-sheet descriptor (`*.plist`, the XML of docs/formats.md) as plain data, and its parser.
// Parsing touches no file and no texture, so it can be fed any bytes.
#pragma once

#include "engine/render/SpriteFrame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SheetFrame {
    std::string name;
    PixelRect rect; // upright rectangle; a rotated frame occupies height × width in the texture
    bool rotated = false;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int sourceWidth = 0;
    int sourceHeight = 0;
};

struct SpriteSheet {
    std::string texture; // relative to the descriptor's folder
    int width = 0;
    int height = 0;
    float scale = 0.0f; // 0: the content scale factor
    std::vector<SheetFrame> frames;
};

// Null when the text is not a sheet (not XML, no `sheet` root, no texture). Frames without a
// name or with a negative or empty rectangle are left out.
std::optional<SpriteSheet> parseSpriteSheet(std::string_view xml);

} // namespace engine

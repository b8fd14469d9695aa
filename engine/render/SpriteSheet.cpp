/*
 * Reads sheet XML into plain structs. A missing root or texture name fails the whole parse, while
 * a bad frame entry is dropped alone and the others still load.
 */
#include "engine/render/SpriteSheet.h"

#include <pugixml.hpp>

namespace engine {

std::optional<SpriteSheet> parseSpriteSheet(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    const pugi::xml_node root = document.child("sheet");
    if (!root) return std::nullopt;
    SpriteSheet sheet;
    sheet.texture = root.attribute("texture").as_string();
    if (sheet.texture.empty()) return std::nullopt;
    sheet.width = root.attribute("width").as_int();
    sheet.height = root.attribute("height").as_int();
    sheet.scale = root.attribute("scale").as_float();
    // Written as a negated test so that NaN also becomes 0, as a missing attribute does.
    if (!(sheet.scale > 0.0f)) sheet.scale = 0.0f;
    for (const pugi::xml_node node : root.children("frame")) {
        SheetFrame frame;
        frame.name = node.attribute("name").as_string();
        frame.rect = PixelRect{node.attribute("x").as_int(), node.attribute("y").as_int(),
                               node.attribute("width").as_int(), node.attribute("height").as_int()};
        frame.rotated = node.attribute("rotated").as_int() != 0;
        frame.offsetX = node.attribute("offsetX").as_float();
        frame.offsetY = node.attribute("offsetY").as_float();
        // A missing source size means an untrimmed picture; an explicit 0 is kept and gets the
        // entry dropped below.
        frame.sourceWidth = node.attribute("sourceWidth").as_int(frame.rect.width);
        frame.sourceHeight = node.attribute("sourceHeight").as_int(frame.rect.height);
        // SpriteFrameCache checks only the right and bottom edges against the texture, so it
        // relies on negative origins being refused here.
        if (frame.name.empty() || frame.rect.x < 0 || frame.rect.y < 0 || frame.rect.width <= 0 ||
            frame.rect.height <= 0 || frame.sourceWidth <= 0 || frame.sourceHeight <= 0) {
            continue;
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

} // namespace engine

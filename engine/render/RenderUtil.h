// Small helpers the drawing nodes share: applying a node's transform to a point, and the colour a
// node's vertices take from its displayed colour and opacity.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Node.h"

#include <cstdint>

namespace engine {

inline Vec2 applyTransform(const AffineTransform& t, float x, float y) {
    return Vec2{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty};
}

inline uint8_t modulate(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// The vertex colour for `tint` drawn by `node`: the tint times the node's displayed colour, alpha
// times its displayed opacity.
inline Color4B displayedVertexColor(const Node& node, const Color4B& tint = Color4B{255, 255, 255, 255}) {
    const Color3B shown = node.getDisplayedColor();
    return Color4B{modulate(tint.r, shown.r), modulate(tint.g, shown.g), modulate(tint.b, shown.b),
                   modulate(tint.a, node.getDisplayedOpacity())};
}

} // namespace engine

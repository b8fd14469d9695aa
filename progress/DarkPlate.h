// DarkPlate: a dark rounded plate with a thin light rim, drawn behind text that must read over a busy
// screen (the gift popup's reveal lies over the statistics chart). A DrawNode of the plate's size,
// anchored at its middle; it owns only its triangles. It takes the opacity of a cascading parent, so it
// fades in and out with what it carries.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class DrawNode;
}

namespace dark_plate {

inline const engine::Color4F kFill{0.14f, 0.08f, 0.03f, 1.0f}; // the game's brown, near black, opaque
inline const engine::Color4F kRim{0.84f, 0.72f, 0.55f, 0.7f};  // the hint's tan
constexpr float kCornerRadius = 22.0f;
constexpr float kRimWidth = 1.5f;

/// A plate of `size`, placed by its middle; null when the node cannot be made.
engine::DrawNode* create(const engine::Size& size);

} // namespace dark_plate

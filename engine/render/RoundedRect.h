// A rounded rectangle as one convex polygon (corners counter-clockwise, six steps a corner), the shape
// DrawNode fills for plates and toasts.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

/// The outline of a `width` × `height` rectangle centred on `centre`, its corners rounded by `radius`
/// (at most half the shorter side).
std::vector<Vec2> roundedRectPolygon(float width, float height, float radius, Vec2 centre = Vec2::kZero);

} // namespace engine

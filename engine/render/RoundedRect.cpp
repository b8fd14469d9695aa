/*
 * Walks the four corner arcs in turn and joins their points into one outline.
 */
#include "engine/render/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<Vec2> roundedRectPolygon(float width, float height, float radius, Vec2 centre) {
    // A 40 × 20 box with radius 15 gets radius 10: y becomes 0, so the arcs at each short side
    // share a centre and form a half circle.
    radius = std::min({radius, width / 2.0f, height / 2.0f});
    const float x = width / 2.0f - radius;
    const float y = height / 2.0f - radius;
    const Vec2 corners[] = {centre + Vec2{x, y}, centre + Vec2{-x, y}, centre + Vec2{-x, -y},
                            centre + Vec2{x, -y}};
    constexpr int kSteps = 6;
    std::vector<Vec2> points;
    points.reserve(4 * (kSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Both arc ends are included, giving 28 points.
        for (int step = 0; step <= kSteps; ++step) {
            const float angle = std::numbers::pi_v<float> / 2.0f *
                                (static_cast<float>(corner) + static_cast<float>(step) / kSteps);
            points.push_back(corners[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

} // namespace engine

#include "progress/DarkPlate.h"

#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace dark_plate {
namespace {

// A rounded rectangle filling (0, 0) to `size`, as one convex polygon, corners counter-clockwise.
std::vector<engine::Vec2> roundedRect(const engine::Size& size, float radius) {
    radius = std::min({radius, size.width / 2.0f, size.height / 2.0f});
    const float x = size.width / 2.0f - radius;
    const float y = size.height / 2.0f - radius;
    const engine::Vec2 middle{size.width / 2.0f, size.height / 2.0f};
    const engine::Vec2 corners[] = {middle + engine::Vec2{x, y}, middle + engine::Vec2{-x, y},
                                    middle + engine::Vec2{-x, -y}, middle + engine::Vec2{x, -y}};
    constexpr int kSteps = 6;
    std::vector<engine::Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kSteps; ++step) {
            const float angle = std::numbers::pi_v<float> / 2.0f *
                                (static_cast<float>(corner) + static_cast<float>(step) / kSteps);
            points.push_back(corners[corner] + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

} // namespace

engine::DrawNode* create(const engine::Size& size) {
    engine::DrawNode* plate = engine::DrawNode::create();
    if (plate == nullptr) return nullptr;
    plate->drawPolygon(roundedRect(size, kCornerRadius), kFill, kRimWidth, kRim);
    plate->setContentSize(size);
    plate->setAnchorPoint({0.5f, 0.5f});
    return plate;
}

} // namespace dark_plate

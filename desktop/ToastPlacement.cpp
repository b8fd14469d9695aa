/*
 * Gathers the boxes of visible buttons and finds a height for a plate that keeps clear of them.
 * shownButtonBoxes() walks the node tree, and clearHeight() works on the resulting boxes alone,
 * without touching the scene.
 */
#include "desktop/ToastPlacement.h"

#include "engine/base/Node.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace toast_placement {
namespace {

void collect(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    // A hidden node hides its whole subtree, so its children are not visited.
    if (!node.isVisible()) return;
    if (dynamic_cast<const engine::Button*>(&node) != nullptr) {
        const engine::AffineTransform toWorld = node.getNodeToWorldTransform();
        const engine::Size size = node.getContentSize();
        float minX = std::numeric_limits<float>::max();
        float minY = minX;
        float maxX = std::numeric_limits<float>::lowest();
        float maxY = maxX;
        // All four corners are transformed because a node may be turned: a 100 by 40 button
        // rotated by 90 degrees gets a box 40 wide and 100 high.
        for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, 0},
                                          engine::Vec2{0, size.height}, engine::Vec2{size.width, size.height}}) {
            const engine::Vec2 p = toWorld.apply(corner);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX > minX && maxY > minY) boxes.push_back(engine::Rect{minX, minY, maxX - minX, maxY - minY});
    }
    for (const engine::Node* child : node.getChildren())
        collect(*child, boxes);
}

// The comparisons are strict, so boxes exactly `gap` apart do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b, float gap) {
    return a.getMinX() < b.getMaxX() + gap && b.getMinX() - gap < a.getMaxX() && a.getMinY() < b.getMaxY() + gap &&
           b.getMinY() - gap < a.getMaxY();
}

} // namespace

std::vector<engine::Rect> shownButtonBoxes(const engine::Node& root) {
    std::vector<engine::Rect> boxes;
    collect(root, boxes);
    return boxes;
}

float clearHeight(const std::vector<engine::Rect>& buttons, const engine::Size& plate, float centreX, float wanted,
                  float bottom, float top, float gap) {
    auto plateAt = [&](float y) {
        return engine::Rect{centreX - plate.width / 2.0f, y - plate.height / 2.0f, plate.width, plate.height};
    };
    auto clear = [&](float y) {
        return std::none_of(buttons.begin(), buttons.end(),
                            [&](const engine::Rect& button) { return overlaps(plateAt(y), button, gap); });
    };
    if (clear(wanted)) return wanted;
    // The plate fits next to some button: just above or just below one of them.
    std::vector<float> candidates;
    for (const engine::Rect& button : buttons) {
        // The extra half unit keeps small rounding errors from making the plate overlap the button
        // it was placed beside. For a button from 100 to 140, a plate 40 high and a gap of 10, the
        // centres are 170.5 and 69.5; a wanted height of 110 then takes 69.5, if it is clear and
        // within the limits.
        candidates.push_back(button.getMaxY() + gap + plate.height / 2.0f + 0.5f);
        candidates.push_back(button.getMinY() - gap - plate.height / 2.0f - 0.5f);
    }
    float best = wanted;
    float bestDistance = std::numeric_limits<float>::max();
    for (const float y : candidates) {
        if (y - plate.height / 2.0f < bottom || y + plate.height / 2.0f > top || !clear(y)) continue;
        // On equal distances the earlier candidate stays, which for one button is the place above
        // it.
        if (std::fabs(y - wanted) < bestDistance) {
            best = y;
            bestDistance = std::fabs(y - wanted);
        }
    }
    return best;
}

} // namespace toast_placement

/*
 * Arithmetic for a pick-up: two functions solve for the block node's position, two for a
 * whole-cell offset. Centring ends in the clamp, so both offsets obey the same limits.
 */
#include "board/PickUpPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pickup {

namespace {
constexpr float kFingerLiftInCells = 3.0f;
} // namespace

// The shape is drawn at node plus renderer position, hence the subtraction. With 60-unit cells the
// lift is 180.
engine::Vec2 fingerTarget(const engine::Vec2& touch, const engine::Vec2& rendererPos, float cellHeight) {
    return engine::Vec2{touch.x - rendererPos.x, touch.y - rendererPos.y + kFingerLiftInCells * cellHeight};
}

engine::Vec2 mouseTarget(const engine::Vec2& touch, const engine::Vec2& nodePos,
                         const engine::Vec2& rendererPos, float rendererScale,
                         const std::vector<engine::Vec2>& cellCentres) {
    // A scale of zero or less cannot be divided out, so it counts as full size.
    const float scale = rendererScale > 0.0f ? rendererScale : 1.0f;
    // The grabbed point in the renderer's coordinates, as it will be at full size.
    const engine::Vec2 grabbed = (touch - nodePos - rendererPos) * (1.0f / scale);
    engine::Vec2 anchor = engine::Vec2::kZero;
    float best = std::numeric_limits<float>::max();
    for (const engine::Vec2& centre : cellCentres) {
        const float distance = centre.distance(grabbed);
        // The strict comparison keeps the first of equally near cells.
        if (distance < best) {
            best = distance;
            anchor = centre;
        }
    }
    return touch - rendererPos - anchor;
}

core::GridPoint clampedOffset(const core::LimitCoordinates& block, const core::LimitCoordinates& board,
                              core::GridPoint offset) {
    // A block spanning columns -1 to 1 on a board spanning -4 to 4 may shift by -3 to 3.
    const int minX = board.left.x - block.left.x;
    const int maxX = board.right.x - block.right.x;
    const int minY = board.bot.y - block.bot.y;
    const int maxY = board.top.y - block.top.y;
    // A block wider or taller than the board keeps its lowest, leftmost cells on it.
    offset.x = std::max(minX, std::min(offset.x, maxX));
    offset.y = std::max(minY, std::min(offset.y, maxY));
    return offset;
}

core::GridPoint centredOffset(const core::LimitCoordinates& block, const core::LimitCoordinates& board) {
    const int twiceBoardX = board.left.x + board.right.x;
    const int twiceBlockX = block.left.x + block.right.x;
    const int twiceBoardY = board.bot.y + board.top.y;
    const int twiceBlockY = block.bot.y + block.top.y;
    // Integer division would truncate toward zero; floor rounds down on both sides. Board sum 0
    // less block sum 1 gives -0.5, so -1.
    const core::GridPoint centred{static_cast<int>(std::floor((twiceBoardX - twiceBlockX) / 2.0)),
                                  static_cast<int>(std::floor((twiceBoardY - twiceBlockY) / 2.0))};
    return clampedOffset(block, board, centred);
}

} // namespace pickup

// Where a block goes when it is picked up, by what picked it up. A finger lifts the shape's middle
// three cells above itself, so that it does not cover the block. A mouse hides nothing, so the block
// comes up at full size with the cell that was grabbed centred under the cursor, and lands where
// the cursor points. The keyboard has no location: its block starts centred on the board. Stateless
// functions over positions in the holder node's coordinates.
#pragma once

#include "core/LimitCoordinates.h"
#include "engine/base/Geometry.h"

#include <vector>

namespace pickup {

// The block node's position for a finger at `touch`; `rendererPos` is the renderer's position
// inside the block node, `cellHeight` one board cell.
engine::Vec2 fingerTarget(const engine::Vec2& touch, const engine::Vec2& rendererPos, float cellHeight);

// The block node's position for a mouse at `touch` that grabbed the block drawn at `nodePos` with
// its renderer at `rendererPos` and scale `rendererScale`. `cellCentres` are the block's cells in the
// renderer's coordinates at full size; the one nearest the grabbed point ends under the cursor.
// With no cell, the block's middle does.
engine::Vec2 mouseTarget(const engine::Vec2& touch, const engine::Vec2& nodePos,
                         const engine::Vec2& rendererPos, float rendererScale,
                         const std::vector<engine::Vec2>& cellCentres);

// The offset (x = columns, y = rows) that centres the block with limit box `block` on the board
// with limit box `board`, kept inside the board (rounding down on a half).
core::GridPoint centredOffset(const core::LimitCoordinates& block, const core::LimitCoordinates& board);

// `offset` kept where every cell of `block` stays inside `board`.
core::GridPoint clampedOffset(const core::LimitCoordinates& block, const core::LimitCoordinates& board,
                              core::GridPoint offset);

} // namespace pickup

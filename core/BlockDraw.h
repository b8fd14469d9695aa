// The random shape draw of a deal: a shape type uniform over 2 to 18, drawn again while the running
// score has not yet reached the type's gate, then a colour uniform over 1 to 6.
#pragma once

#include "core/CellTypes.h"
#include "core/RangeDraw.h"
#include "core/TableMatrix.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace core {

// Is `type` dealt at `runningScore`? Gated types: 8 and 10 above 400, 17 above 600, 14 above 700,
// 4 above 800, 18 from 1001; 11 never. Every other shape always; a value that names no shape never.
bool passesScoreGate(BlockDefaulType type, std::int64_t runningScore);

// Draws shape types from 2 to 18 until one passes its gate at `runningScore`.
BlockDefaulType drawBlockType(std::int64_t runningScore, RangeDraw draw);

// A colour drawn uniformly from 1 to 6.
CellColorType drawCellColor(RangeDraw draw);

// One random block: a shape by drawBlockType, then a colour by drawCellColor, in the bottom-left
// corner of a new 19 × 8 frame.
std::unique_ptr<TableMatrix> drawRandomBlock(std::int64_t runningScore, RangeDraw draw);

// The running score from its stored decimal text; text that is absent or no number reads 0.
std::int64_t readRunningScore(std::string_view text);

} // namespace core

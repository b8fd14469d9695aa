// The prepared grids of the tutorial: the boards of its two scripted moves, where the key block
// (and only it) clears four lines at once, and the first classic game it hands over to, a cross with
// a 2 × 2 hole that a square clears two rows and two columns from. Plain grids of the table frame;
// every function returns a new matrix owned by the caller.
#pragma once

#include "core/CellTypes.h"
#include "core/TableMatrix.h"
#include "gameplay/TutorialStep.h"

#include <functional>
#include <memory>

namespace tutorial {

// A cell colour, 1 to 6 (the game passes Util::randomCell).
using ColourDraw = std::function<int()>;

// Where the key block of a scripted move goes: its offset in columns and rows of the frame.
struct KeyPlace {
    int column = 0;
    int row = 0;
};

// The board of a scripted move, each filled position in a colour of its own; the default board for
// any other step.
std::unique_ptr<core::TableMatrix> makeStepBoard(TutorialStep step, const ColourDraw& colour);
// The slot of the key block in the holder: 1 in the first move, 0 in the second.
int keySlot(TutorialStep step);
// The key block's shape: the horizontal bar of four, then the vertical one.
core::BlockDefaulType keyShape(TutorialStep step);
// The only offset at which the key block may be dropped: it fills the gap of the step's board.
KeyPlace keyPlace(TutorialStep step);

// The first classic game's board: the cross of colour 1 with its hole at rows 9–10, columns 4–5.
std::unique_ptr<core::TableMatrix> makeFinishBoard();
// Its three blocks are all this shape.
inline constexpr core::BlockDefaulType kFinishBlockShape = core::kBlockSquare2;

} // namespace tutorial

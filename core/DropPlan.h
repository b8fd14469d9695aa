// DropPlan: what a drop decides, on one reading of the board: whether the block may land at the
// offset, the lines it completes and its score, and which held blocks still fit somewhere once its
// cells stand on the board and those lines are cleared. Nothing here changes the board; the table
// applies the plan.
#pragma once

#include "core/DropScoring.h"
#include "core/FitSearchBoard.h"

#include <span>
#include <vector>

namespace core {

struct DropPlan {
    bool accepted = false; // the rest stays empty when the drop is refused
    ClearedLines lines;
    DropScore score;
    std::vector<bool> fitsAfter; // one entry a held block, in the order given
};

// Which of `blocks` fit somewhere on `board`, one entry a block; false for an absent or released one.
std::vector<bool> findFittingBlocks(const FitSearchBoard& board, std::span<const BlockView> blocks);

// Plans the drop of `block`, a block of `blockScore` cells, at `offset`. `board` gives the positions
// and limits, `cells` the board as read once (which positions accept a cell), and `heldAfter` the
// held blocks as they stand once the drop is done, the dropped one released.
DropPlan planDrop(const BoardView& board, const FitSearchBoard& cells, const BlockView& block,
                  GridPoint offset, int blockScore, std::span<const BlockView> heldAfter);

} // namespace core

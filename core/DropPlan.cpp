/*
 * Works out a drop in full without touching the caller's board. planDrop tests the landing, finds
 * and scores the completed lines, then plays the result out on a copy, which findFittingBlocks
 * searches for room for the held blocks.
 */
#include "core/DropPlan.h"

#include "core/GridAccess.h"

#include <algorithm>

namespace core {

std::vector<bool> findFittingBlocks(const FitSearchBoard& board, std::span<const BlockView> blocks) {
    // Sized up front because the transform writes through existing entries; entry i answers for
    // block i.
    std::vector<bool> fits(blocks.size(), false);
    std::transform(blocks.begin(), blocks.end(), fits.begin(),
                   [&board](const BlockView& block) { return board.findFirstFit(block).has_value(); });
    return fits;
}

DropPlan planDrop(const BoardView& board, const FitSearchBoard& cells, const BlockView& block,
                  GridPoint offset, int blockScore, std::span<const BlockView> heldAfter) {
    DropPlan plan;
    if (board.matrix == nullptr || block.matrix == nullptr) return plan;
    // An existing position that does not accept a cell holds one.
    const auto occupied = [&cells](int row, int col) { return !cells.accepts(row, col); };
    if (!checkDropBlockAvailable(board, block, offset.y, offset.x, occupied)) return plan;
    plan.accepted = true;
    plan.lines = findClearedLines(board, block, offset, occupied);
    plan.score = scoreDrop(plan.lines.rowsCleared, plan.lines.columnsCleared, blockScore);

    // The lines were found on the reading before the drop, with the block passed alongside; from
    // here the copy takes the block's cells.
    FitSearchBoard after = cells;
    const detail::Box box = detail::limitBox(block.limits, *block.matrix);
    for (int r = box.firstRow; r <= box.lastRow; ++r)
        for (int c = box.firstCol; c <= box.lastCol; ++c)
            if (detail::codeAt(block.matrix->getRows(), r, c) != 0)
                after.occupy(static_cast<long long>(r) + offset.y, static_cast<long long>(c) + offset.x);
    // Releasing must follow occupying: block cells inside a completed line have to end up free, or
    // the held blocks would be tested against cells that are about to vanish.
    for (const GridPoint& p : plan.lines.positions)
        after.release(p.y, p.x);
    plan.fitsAfter = findFittingBlocks(after, heldAfter);
    return plan;
}

} // namespace core

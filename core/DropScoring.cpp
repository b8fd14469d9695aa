/*
 * Scores a drop and picks the cleared position where the score appears. evaluateDrop finds the
 * lines first, since both the score and the point are derived from them.
 */
#include "core/DropScoring.h"

#include <algorithm>

namespace core {

DropScore scoreDrop(int rowsCleared, int columnsCleared, int blockScore) {
    // Keeps counts, not points: one row and one column cleared by a four-cell block give {2, 4},
    // which totals 24.
    return {rowsCleared + columnsCleared, blockScore};
}

std::vector<GridPoint> scorePointCandidates(const std::vector<GridPoint>& clearList, const BlockView& block,
                                            GridPoint offset) {
    std::vector<GridPoint> candidates;
    // Repeats are kept, so a crossing listed twice is twice as likely to be drawn as a position
    // listed once.
    std::copy_if(clearList.begin(), clearList.end(), std::back_inserter(candidates),
                 [&](GridPoint p) { return blockCovers(block, offset, p.y, p.x); });
    return candidates;
}

std::optional<GridPoint> drawScorePoint(const std::vector<GridPoint>& clearList, const BlockView& block,
                                        GridPoint offset, RangeDraw draw) {
    // Also guarantees a non-empty pool below, so last is at least 0 and the clamp has a valid
    // range.
    if (clearList.empty()) return std::nullopt;
    std::vector<GridPoint> candidates = scorePointCandidates(clearList, block, offset);
    // A draw over an empty range has no answer; fall back to the cleared positions themselves.
    const std::vector<GridPoint>& pool = candidates.empty() ? clearList : candidates;
    const int last = static_cast<int>(pool.size()) - 1;
    // The clamp keeps the index inside the pool even if the supplied draw returns a number out of
    // range.
    const int index = std::clamp(draw(0, last), 0, last);
    return pool[static_cast<std::size_t>(index)];
}

DropOutcome evaluateDrop(const BoardView& board, const BlockView& block, GridPoint offset, int blockScore,
                         RangeDraw draw, OccupancyQuery existCellAt) {
    DropOutcome outcome;
    outcome.lines = findClearedLines(board, block, offset, existCellAt);
    outcome.score = scoreDrop(outcome.lines.rowsCleared, outcome.lines.columnsCleared, blockScore);
    if (draw) outcome.scorePoint = drawScorePoint(outcome.lines.positions, block, offset, draw);
    return outcome;
}

} // namespace core

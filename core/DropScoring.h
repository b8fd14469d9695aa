// What a drop scores: 10 points a cleared line and 1 a placed cell, with no bonus for several lines,
// and the cleared position over which the score is shown.
#pragma once

#include "core/PlacementRules.h"
#include "core/RangeDraw.h"

#include <optional>
#include <vector>

namespace core {

inline constexpr int kPointsPerLine = 10;

struct DropScore {
    int lines = 0; // rows and columns cleared
    int cells = 0; // the placed block's cells
    int linePoints() const { return kPointsPerLine * lines; }
    int total() const { return linePoints() + cells; }
    bool operator==(const DropScore&) const = default;
};

// The score of a drop that cleared the given lines with a block of `blockScore` cells.
DropScore scoreDrop(int rowsCleared, int columnsCleared, int blockScore);

// The entries of `clearList` that `block` covers at `offset`, in list order and with repeats, so a
// position at the crossing of a cleared row and a cleared column comes twice.
std::vector<GridPoint> scorePointCandidates(const std::vector<GridPoint>& clearList, const BlockView& block,
                                            GridPoint offset);

// The cleared position (x = column, y = row) over which the score is shown: one of the candidates
// above, drawn uniformly with `draw`. None when nothing was cleared. Should no cleared position lie
// under the block (a line far from the block that was already full), it is drawn from the whole
// clear list instead.
std::optional<GridPoint> drawScorePoint(const std::vector<GridPoint>& clearList, const BlockView& block,
                                        GridPoint offset, RangeDraw draw);

// Everything a drop decides once its cells stand on the board: the lines it clears, its score and
// the cleared position over which the score is shown.
struct DropOutcome {
    ClearedLines lines;
    DropScore score;
    std::optional<GridPoint> scorePoint; // none when nothing cleared or no draw was given
};

// Evaluates the drop of `block` at `offset` (a block of `blockScore` cells). The score point is drawn
// only when `draw` is given, so that no random number is used when nobody shows the point.
DropOutcome evaluateDrop(const BoardView& board, const BlockView& block, GridPoint offset, int blockScore,
                         RangeDraw draw = {}, OccupancyQuery existCellAt = {});

} // namespace core

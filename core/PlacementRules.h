// The placement rules on plain grids: may a block be dropped at an offset, which lines a drop
// completes, does a block fit anywhere, is the player out of moves. They keep no state between
// calls and only borrow what they are given.
//
// A block cell (r, c) moved by an offset (x = dx columns, y = dy rows) lands on board position
// (r + dy, c + dx). The board's occupancy is a question put to the board's owner: whether a cell
// stands at (row, col). Left empty, a board code of 2 or more counts as occupied.
#pragma once

#include "core/FunctionRef.h"
#include "core/LimitCoordinates.h"
#include "core/TableMatrix.h"

#include <optional>
#include <span>
#include <vector>

namespace core {

// Answers whether a cell stands at board position (row, col).
using OccupancyQuery = FunctionRef<bool(int row, int col)>;

// The board as the rules see it; borrows the matrix. A null matrix is a table without a board.
struct BoardView {
    const TableMatrix* matrix = nullptr;
    LimitCoordinates limits{};
};

// A held block as the rules see it; borrows the matrix. A null matrix is no block at all.
struct BlockView {
    const TableMatrix* matrix = nullptr;
    LimitCoordinates limits{};
    bool isReadyToRelease = false;              // placed, or standing for an empty slot
    bool isOnlyAvailableInHintAddition = false; // may only be dropped at hintAddition
    GridPoint hintAddition{};                   // x = column offset, y = row offset
};

// The lines a drop completes: the positions (x = column, y = row) in the order found, a position on
// both a cleared row and a cleared column listed twice, and the number of rows and of columns.
struct ClearedLines {
    std::vector<GridPoint> positions;
    int rowsCleared = 0;
    int columnsCleared = 0;
    int lines() const { return rowsCleared + columnsCleared; }
};

// May `block` be dropped at (rowOffset, colOffset)? Every block cell must land inside the frame on
// an existing, unoccupied board position; a block held to its hint addition is refused elsewhere.
bool checkDropBlockAvailable(const BoardView& board, const BlockView& block, int rowOffset, int colOffset,
                             OccupancyQuery existCellAt = {});

// Which lines would be full with `block` at `offset`? A position counts as filled when it is
// occupied or covered by the block, so this serves both the drag preview and the check after the
// drop. Only the rows and columns through a block cell are examined, each once; a void position
// splits a row or column into separate lines. Appends to `clearList` and adds to the counts.
void checkForClearRowsAndCols(const BoardView& board, const BlockView& block, GridPoint offset,
                              std::vector<GridPoint>& clearList, int& rowsCleared, int& columnsCleared,
                              OccupancyQuery existCellAt = {});

// The same, collected into a fresh result.
ClearedLines findClearedLines(const BoardView& board, const BlockView& block, GridPoint offset,
                              OccupancyQuery existCellAt = {});

// The first offset at which `block` fits (see FitSearchBoard, which serves several blocks on one
// reading of the board), trying to put its lowest row and leftmost column on each
// board position of the board's limit box in turn. None for an absent or released block. The hint
// addition is not applied here.
std::optional<GridPoint> findFirstFit(const BoardView& board, const BlockView& block,
                                      OccupancyQuery existCellAt = {});

// Does `block` fit anywhere? `force` set makes the answer false.
bool checkBlockCanPlaceInBoard(const BoardView& board, const BlockView& block, bool force,
                               OccupancyQuery existCellAt = {});

// True when no block of `blocks` fits anywhere (also for an empty list or all blocks released).
bool checkOutOfMove(const BoardView& board, std::span<const BlockView> blocks,
                    OccupancyQuery existCellAt = {});

// True when every block of `blocks` is released (also for an empty list).
bool checkAllBlocksAlreadyRelease(std::span<const BlockView> blocks);

// Is board position (row, col) covered by `block` at `offset`?
bool blockCovers(const BlockView& block, GridPoint offset, int row, int col);

} // namespace core

/*
 * Answers whether blocks fit on a board and which lines a drop completes, changing neither board
 * nor block. Questions about one offset read the board through a BoardReader; searches over all
 * offsets go through a FitSearchBoard, which reads the board once and can then serve several
 * blocks. The line check lays the block over the occupied positions, so it can run before the drop
 * is stored. Offsets are points with x as columns and y as rows, while most calls take row before
 * column, so the order swaps between them.
 */
#include "core/PlacementRules.h"

#include "core/FitSearchBoard.h"
#include "core/GridAccess.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

using detail::BoardReader;
using detail::Box;
using detail::codeAt;
using detail::limitBox;

// Do all cells of `block` land on accepting positions when moved by (dy rows, dx columns)?
bool blockFitsAt(const BoardReader& board, const TableMatrix& block, const Box& box, long long dy,
                 long long dx) {
    // The wide offsets keep r + dy and c + dx from overflowing int. accepts() is false outside the
    // frame, so a block hanging over an edge fails without a separate bounds check.
    const MatrixRows& cells = block.getRows();
    for (int r = box.firstRow; r <= box.lastRow; ++r)
        for (int c = box.firstCol; c <= box.lastCol; ++c)
            if (codeAt(cells, r, c) != 0 && !board.accepts(r + dy, c + dx)) return false;
    // A block with no non-zero cell in its box also ends here, so it fits at every offset.
    return true;
}

// A set of grid indices 0..size-1; indices outside that range are never members.
class IndexSet final {
public:
    explicit IndexSet(int size) : m_size(std::max(size, 0)) {
        // Up to 64 indices live in the inline array without an allocation; from 65 on the vector
        // takes over. Whether m_large is empty is what insert() and slot() use to pick the
        // storage, so it must not be resized later.
        if (m_size > static_cast<int>(m_small.size()))
            m_large.assign(static_cast<std::size_t>(m_size), false);
    }
    bool contains(int index) const { return index >= 0 && index < m_size && slot(index); }
    void insert(int index) {
        if (index < 0 || index >= m_size) return;
        if (m_large.empty())
            m_small[static_cast<std::size_t>(index)] = true;
        else
            m_large[static_cast<std::size_t>(index)] = true;
    }

private:
    bool slot(int index) const {
        return m_large.empty() ? m_small[static_cast<std::size_t>(index)]
                               : m_large[static_cast<std::size_t>(index)];
    }
    int m_size = 0;
    std::array<bool, 64> m_small{};
    std::vector<bool> m_large;
};

// Splits one board line (a row or a column, walked from `first` to `last`) into runs of existing
// positions and reports every run whose positions are all filled. `at(i)` maps a step to (row, col).
template <typename At, typename Filled, typename Report>
bool walkLine(const BoardReader& board, int first, int last, At at, Filled filled, Report report) {
    bool anyPosition = false;
    int runStart = 0;
    bool inRun = false;
    bool runFull = true;
    for (int i = first; i <= last + 1; ++i) { // one step past the end closes the last run
        // The extra step gets a dummy point, because at(i) would name a position beyond the line.
        const GridPoint p = i <= last ? at(i) : GridPoint{};
        const bool exists = i <= last && board.code(p.y, p.x) != detail::kVoidCode;
        if (exists) {
            anyPosition = true;
            if (!inRun) {
                inRun = true;
                runStart = i;
                runFull = true;
            }
            // Asked only for existing positions, which code() has already shown to be inside the
            // frame, as occupied() requires.
            runFull = runFull && filled(p.y, p.x);
        } else if (inRun) {
            // Void positions split a line into runs that are judged separately. With steps 0 to 4
            // holding filled, filled, void, filled, empty, the void at 2 closes run 0 to 1 and
            // reports it; run 3 to 4 closes at step 5 and is dropped because step 4 is not filled.
            if (runFull) report(runStart, i - 1);
            inRun = false;
        }
    }
    return anyPosition;
}

} // namespace

bool blockCovers(const BlockView& block, GridPoint offset, int row, int col) {
    if (block.matrix == nullptr) return false;
    // Undoes the offset to get from the board back to the block: with offset x = 3, y = 2, board
    // row 2, column 4 is block row 0, column 1.
    const long long r = static_cast<long long>(row) - offset.y;
    const long long c = static_cast<long long>(col) - offset.x;
    if (r < 0 || r >= block.matrix->getRowCount() || c < 0 || c >= block.matrix->getColumnCount())
        return false;
    return codeAt(block.matrix->getRows(), r, c) != 0;
}

bool checkDropBlockAvailable(const BoardView& board, const BlockView& block, int rowOffset, int colOffset,
                             OccupancyQuery existCellAt) {
    if (board.matrix == nullptr || block.matrix == nullptr) return false;
    // A block with this flag is refused at every offset but its hint, and at the hint it must
    // still fit. GridPoint takes x first, hence the column offset before the row offset.
    if (block.isOnlyAvailableInHintAddition && block.hintAddition != GridPoint{colOffset, rowOffset})
        return false;
    const BoardReader grid(*board.matrix, existCellAt);
    return blockFitsAt(grid, *block.matrix, limitBox(block.limits, *block.matrix), rowOffset, colOffset);
}

void checkForClearRowsAndCols(const BoardView& board, const BlockView& block, GridPoint offset,
                              std::vector<GridPoint>& clearList, int& rowsCleared, int& columnsCleared,
                              OccupancyQuery existCellAt) {
    if (board.matrix == nullptr || block.matrix == nullptr) return;
    const BoardReader grid(*board.matrix, existCellAt);
    const Box boardBox = limitBox(board.limits, *board.matrix);
    const Box blockBox = limitBox(block.limits, *block.matrix);
    // A position counts as filled if the board holds a cell there or the moved block covers it,
    // which is how a line completed by this very drop is found.
    const auto filled = [&](int row, int col) {
        return grid.occupied(row, col) || blockCovers(block, offset, row, col);
    };
    // Several block cells can share a line. Remembering the lines already walked keeps one from
    // being counted and listed twice.
    IndexSet finishedCols(grid.cols());
    IndexSet finishedRows(grid.rows());

    for (int r = blockBox.firstRow; r <= blockBox.lastRow; ++r) {
        for (int c = blockBox.firstCol; c <= blockBox.lastCol; ++c) {
            if (codeAt(block.matrix->getRows(), r, c) == 0) continue;
            const long long wideRow = static_cast<long long>(r) + offset.y;
            const long long wideCol = static_cast<long long>(c) + offset.x;
            // A line outside the frame holds no position, so it can never be cleared.
            const bool colInFrame = wideCol >= 0 && wideCol < grid.cols();
            const bool rowInFrame = wideRow >= 0 && wideRow < grid.rows();
            const int col = colInFrame ? static_cast<int>(wideCol) : -1;
            const int row = rowInFrame ? static_cast<int>(wideRow) : -1;

            if (colInFrame && !finishedCols.contains(col)) {
                const bool anyPosition = walkLine(
                    grid, boardBox.firstRow, boardBox.lastRow,
                    [col](int i) {
                        return GridPoint{col, i};
                    },
                    filled,
                    [&](int from, int to) {
                        // Counts runs, not columns: a column split by a void with both parts full
                        // adds 2. The counters and the list are only added to, so the caller sets
                        // their starting values.
                        ++columnsCleared;
                        for (int i = from; i <= to; ++i)
                            clearList.push_back({col, i});
                    });
                // A column without an existing position stays unmarked; walking it again reports
                // nothing, so the counts are unaffected.
                if (anyPosition) finishedCols.insert(col);
            }
            if (rowInFrame && !finishedRows.contains(row)) {
                walkLine(
                    grid, boardBox.firstCol, boardBox.lastCol,
                    [row](int i) {
                        return GridPoint{i, row};
                    },
                    filled,
                    [&](int from, int to) {
                        ++rowsCleared;
                        // A position on both a cleared row and a cleared column is appended once
                        // for each, so clearList can hold duplicates.
                        for (int i = from; i <= to; ++i)
                            clearList.push_back({i, row});
                    });
                finishedRows.insert(row);
            }
        }
    }
}

ClearedLines findClearedLines(const BoardView& board, const BlockView& block, GridPoint offset,
                              OccupancyQuery existCellAt) {
    ClearedLines result;
    checkForClearRowsAndCols(board, block, offset, result.positions, result.rowsCleared,
                             result.columnsCleared, existCellAt);
    return result;
}

std::optional<GridPoint> findFirstFit(const BoardView& board, const BlockView& block,
                                      OccupancyQuery existCellAt) {
    // Tested first so that an absent or released block does not cost a reading of the board.
    if (board.matrix == nullptr || block.matrix == nullptr || block.isReadyToRelease) return std::nullopt;
    return FitSearchBoard(board, existCellAt).findFirstFit(block);
}

bool checkBlockCanPlaceInBoard(const BoardView& board, const BlockView& block, bool force,
                               OccupancyQuery existCellAt) {
    // With force set the result is false even where the block fits.
    return findFirstFit(board, block, existCellAt).has_value() && !force;
}

bool checkOutOfMove(const BoardView& board, std::span<const BlockView> blocks, OccupancyQuery existCellAt) {
    const auto held = [](const BlockView& block) {
        return block.matrix != nullptr && !block.isReadyToRelease;
    };
    // With no board, no blocks or none still held, the answer is true without any search.
    if (board.matrix == nullptr || std::none_of(blocks.begin(), blocks.end(), held)) return true;
    const FitSearchBoard prepared(board, existCellAt); // one reading of the board for every block
    // Absent and released blocks need no filter here, since findFirstFit() gives them no offset
    // and they count as not fitting. The search stops at the first block that fits.
    return std::none_of(blocks.begin(), blocks.end(),
                        [&](const BlockView& block) { return prepared.findFirstFit(block).has_value(); });
}

bool checkAllBlocksAlreadyRelease(std::span<const BlockView> blocks) {
    // True for an empty span. Only the flag counts, so a block with a null matrix that is not
    // flagged makes this false, though checkOutOfMove() does not treat it as held.
    return std::all_of(blocks.begin(), blocks.end(),
                       [](const BlockView& block) { return block.isReadyToRelease; });
}

} // namespace core

#include "core/FitSearchBoard.h"

#include "core/GridAccess.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace core {

using detail::Box;
using detail::codeAt;
using detail::limitBox;

namespace {

constexpr int kMaskBits = 64;
constexpr int kMaxMaskRows = 32; // block rows a mask search holds

// The positions among `Count` codes that exist (are not void), and those of them that accept a cell
// without a query (hold no cell's code).
template <int Count>
void frameRowBits(const CellCode* code, std::uint64_t& existing, std::uint64_t& accepting) {
    existing = 0;
    accepting = 0;
    for (int c = 0; c < Count; ++c) {
        existing |= static_cast<std::uint64_t>(code[c] != detail::kVoidCode) << c;
        accepting |= static_cast<std::uint64_t>(code[c] < detail::kFirstFilledCode) << c;
    }
    accepting &= existing;
}

// The offset that puts the block's bot.y on board row i and its left.x on board column j.
GridPoint offsetFor(const LimitCoordinates& limits, long long i, long long j) {
    return {static_cast<int>(j - limits.left.x), static_cast<int>(i - limits.bot.y)};
}

} // namespace

FitSearchBoard::FitSearchBoard(const BoardView& board, OccupancyQuery existCellAt)
    : FitSearchBoard(board, existCellAt, true) {}

FitSearchBoard FitSearchBoard::positionsOf(const BoardView& board) {
    return FitSearchBoard(board, {}, false);
}

FitSearchBoard::FitSearchBoard(const BoardView& board, OccupancyQuery existCellAt, bool codesHoldCells) {
    if (board.matrix == nullptr) return;
    const detail::BoardReader reader(*board.matrix, existCellAt);
    m_rows = reader.rows();
    m_cols = reader.cols();
    m_words = (m_cols + kMaskBits - 1) / kMaskBits;
    const Box box = limitBox(board.limits, *board.matrix);
    m_boxFirstRow = box.firstRow;
    m_boxLastRow = box.lastRow;
    m_boxFirstCol = box.firstCol;
    m_boxLastCol = box.lastCol;

    m_planeWords = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_words);
    if (2 * m_planeWords > m_small.size()) m_large.assign(2 * m_planeWords, 0);
    std::uint64_t* bits = words();

    // Only the limit box is read: outside it a board holds no position, so nothing is accepted there.
    const MatrixRows& rows = board.matrix->getRows();
    for (int r = box.firstRow; r <= box.lastRow; ++r) {
        const MatrixRow& cells = rows[static_cast<std::size_t>(r)];
        const int lastCol = std::min({box.lastCol, m_cols - 1, static_cast<int>(cells.size()) - 1});
        std::uint64_t* accepting = bits + at(r, 0, kAccepting);
        std::uint64_t* existing = bits + at(r, 0, kExisting);
        const CellCode* code = cells.data();
        if (!existCellAt && box.firstCol == 0 && lastCol == kFrameColumns - 1) { // a frame row: unrolled
            frameRowBits<kFrameColumns>(code, existing[0], accepting[0]);
            if (!codesHoldCells) accepting[0] = existing[0];
            continue;
        }
        for (int c = box.firstCol; c <= lastCol; ++c) {
            if (code[c] == detail::kVoidCode) continue;
            const std::uint64_t bit = std::uint64_t{1} << (c % kMaskBits);
            existing[c / kMaskBits] |= bit;
            // An existing position accepts a cell unless the query, or without one its code, says a
            // cell stands there; read as bare positions, every one accepts.
            const bool free = !codesHoldCells ? true
                              : existCellAt   ? !existCellAt(r, c)
                                              : code[c] < detail::kFirstFilledCode;
            if (free) accepting[c / kMaskBits] |= bit;
        }
    }
}

void FitSearchBoard::occupy(long long row, long long col) {
    if (!inFrame(row, col)) return;
    words()[at(row, static_cast<int>(col / kMaskBits), kAccepting)] &=
        ~(std::uint64_t{1} << (col % kMaskBits));
}

void FitSearchBoard::release(long long row, long long col) {
    if (!inFrame(row, col)) return;
    const auto index = static_cast<int>(col / kMaskBits);
    const std::uint64_t bit = std::uint64_t{1} << (col % kMaskBits);
    words()[at(row, index, kAccepting)] |= word(row, index, kExisting) & bit;
}

bool FitSearchBoard::accepts(long long row, long long col) const {
    if (!inFrame(row, col)) return false;
    return ((word(row, static_cast<int>(col / kMaskBits)) >> (col % kMaskBits)) & 1u) != 0;
}

std::optional<GridPoint> FitSearchBoard::findFirstFit(const BlockView& block) const {
    if (block.matrix == nullptr || block.isReadyToRelease || m_rows == 0) return std::nullopt;
    const Box blockBox = limitBox(block.limits, *block.matrix);
    const bool masksServe = m_words == 1 && blockBox.lastCol - blockBox.firstCol < kMaskBits &&
                            blockBox.lastRow - blockBox.firstRow < kMaxMaskRows;
    return masksServe ? searchByMasks(block) : searchByCells(block);
}

std::optional<GridPoint> FitSearchBoard::searchByCells(const BlockView& block) const {
    const Box blockBox = limitBox(block.limits, *block.matrix);
    const MatrixRows& cells = block.matrix->getRows();
    for (long long i = m_boxFirstRow; i <= m_boxLastRow; ++i) {
        for (long long j = m_boxFirstCol; j <= m_boxLastCol; ++j) {
            const long long dy = i - block.limits.bot.y;
            const long long dx = j - block.limits.left.x;
            bool fits = true;
            for (int r = blockBox.firstRow; r <= blockBox.lastRow && fits; ++r)
                for (int c = blockBox.firstCol; c <= blockBox.lastCol && fits; ++c)
                    fits = codeAt(cells, r, c) == 0 || accepts(r + dy, c + dx);
            if (fits) return offsetFor(block.limits, i, j);
        }
    }
    return std::nullopt;
}

// For each board row on which the block's bot.y may go, the columns at which the whole block fits
// are found at once: a column passes when every block cell, shifted by it, meets an accepting
// position. The lowest passing column of the lowest row is the offset the cell-by-cell scan finds
// first.
std::optional<GridPoint> FitSearchBoard::searchByMasks(const BlockView& block) const {
    const Box blockBox = limitBox(block.limits, *block.matrix);
    const MatrixRows& cells = block.matrix->getRows();
    std::array<std::uint64_t, kMaxMaskRows> blockRows{};
    int lowestRow = std::numeric_limits<int>::max();
    int highestRow = std::numeric_limits<int>::min();
    for (int r = blockBox.firstRow; r <= blockBox.lastRow; ++r) {
        std::uint64_t mask = 0;
        for (int c = blockBox.firstCol; c <= blockBox.lastCol; ++c)
            if (codeAt(cells, r, c) != 0) mask |= std::uint64_t{1} << (c - blockBox.firstCol);
        blockRows[static_cast<std::size_t>(r - blockBox.firstRow)] = mask;
        if (mask == 0) continue;
        lowestRow = std::min(lowestRow, r);
        highestRow = std::max(highestRow, r);
    }
    if (m_boxFirstRow > m_boxLastRow || m_boxFirstCol > m_boxLastCol) return std::nullopt;
    if (highestRow < lowestRow) return offsetFor(block.limits, m_boxFirstRow, m_boxFirstCol); // no cells

    // Board column j puts bit 0 of every block row on column j + lift.
    const long long lift = static_cast<long long>(blockBox.firstCol) - block.limits.left.x;
    const long long firstShift = m_boxFirstCol + lift;
    const long long lastShift = std::min<long long>(m_boxLastCol + lift, kMaskBits - 1);
    if (firstShift > lastShift || firstShift < 0) return std::nullopt;
    const long long width = lastShift - firstShift + 1;
    const std::uint64_t shiftRange =
        (width == kMaskBits ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1) << firstShift;

    for (long long i = m_boxFirstRow; i <= m_boxLastRow; ++i) {
        const long long dy = i - block.limits.bot.y;
        if (lowestRow + dy < 0 || highestRow + dy >= m_rows) continue;
        std::uint64_t shifts = shiftRange;
        for (int r = lowestRow; r <= highestRow && shifts != 0; ++r) {
            const std::uint64_t accepting = word(r + dy, 0);
            for (std::uint64_t left = blockRows[static_cast<std::size_t>(r - blockBox.firstRow)]; left != 0;
                 left &= left - 1)
                shifts &= accepting >> std::countr_zero(left);
        }
        if (shifts != 0) return offsetFor(block.limits, i, std::countr_zero(shifts) - lift);
    }
    return std::nullopt;
}

} // namespace core

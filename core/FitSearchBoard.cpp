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

// The positions among `Count` codes that accept a cell without a query: neither void nor a cell's.
template <int Count> std::uint64_t acceptingBits(const CellCode* code) {
    std::uint64_t mask = 0;
    for (int c = 0; c < Count; ++c)
        mask |=
            static_cast<std::uint64_t>((code[c] != detail::kVoidCode) & (code[c] < detail::kFirstFilledCode))
            << c;
    return mask;
}

// The offset that puts the block's bot.y on board row i and its left.x on board column j.
GridPoint offsetFor(const LimitCoordinates& limits, long long i, long long j) {
    return {static_cast<int>(j - limits.left.x), static_cast<int>(i - limits.bot.y)};
}

} // namespace

FitSearchBoard::FitSearchBoard(const BoardView& board, OccupancyQuery existCellAt) {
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

    const auto total = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_words);
    if (total > m_small.size()) m_large.assign(total, 0);
    std::uint64_t* bits = m_large.empty() ? m_small.data() : m_large.data();

    // Only the limit box is read: outside it a board holds no position, so nothing is accepted there.
    const MatrixRows& rows = board.matrix->getRows();
    for (int r = box.firstRow; r <= box.lastRow; ++r) {
        const MatrixRow& cells = rows[static_cast<std::size_t>(r)];
        const int lastCol = std::min({box.lastCol, m_cols - 1, static_cast<int>(cells.size()) - 1});
        std::uint64_t* rowBits = bits + static_cast<std::size_t>(r) * static_cast<std::size_t>(m_words);
        const CellCode* code = cells.data();
        if (existCellAt) {
            for (int c = box.firstCol; c <= lastCol; ++c)
                if (code[c] != detail::kVoidCode && !existCellAt(r, c))
                    rowBits[c / kMaskBits] |= std::uint64_t{1} << (c % kMaskBits);
            continue;
        }
        // Without a query a position accepts a cell when its code is neither void nor a cell's.
        if (box.firstCol == 0 && lastCol == kFrameColumns - 1) { // a frame row: a fixed count, unrolled
            rowBits[0] = acceptingBits<kFrameColumns>(code);
            continue;
        }
        for (int c = box.firstCol; c <= lastCol; ++c) {
            const bool accepting = (code[c] != detail::kVoidCode) & (code[c] < detail::kFirstFilledCode);
            rowBits[c / kMaskBits] |= static_cast<std::uint64_t>(accepting) << (c % kMaskBits);
        }
    }
}

bool FitSearchBoard::accepts(long long row, long long col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return false;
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

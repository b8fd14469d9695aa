// FitSearchBoard: a board prepared for fit searches. It asks the board once about every position,
// keeping only which positions would accept a block cell, and then answers for any number of blocks
// where each first fits. The table checks all three held blocks after every drop and deal; one
// FitSearchBoard serves all three. It borrows nothing: the board, the query and the blocks may go
// away after each call.
#pragma once

#include "core/PlacementRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

class FitSearchBoard final {
public:
    // Reads `board` now, within its limit box (which must be the limit coordinates of its matrix:
    // outside them a board holds no position); `existCellAt` answers whether a cell stands at
    // (row, col). Left empty, a board code of 2 or more counts as a cell. A null board accepts nothing.
    explicit FitSearchBoard(const BoardView& board, OccupancyQuery existCellAt = {});

    // The first offset (x = dx columns, y = dy rows) at which `block` fits, trying to put the block's
    // lowest row (bot.y) and leftmost column (left.x) on each position of the board's limit box, rows
    // bottom-up and each row left to right. None for an absent or released block. The hint addition
    // is not applied here.
    std::optional<GridPoint> findFirstFit(const BlockView& block) const;

    // Would a block cell be accepted at (row, col): an existing, unoccupied position inside the frame?
    bool accepts(long long row, long long col) const;

private:
    static constexpr int kInlineWords = 32;

    std::uint64_t word(long long row, int index) const {
        const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_words) +
                        static_cast<std::size_t>(index);
        return m_large.empty() ? m_small[at] : m_large[at];
    }
    std::optional<GridPoint> searchByMasks(const BlockView& block) const;
    std::optional<GridPoint> searchByCells(const BlockView& block) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_words = 0; // 64-bit words a row
    int m_boxFirstRow = 0;
    int m_boxLastRow = -1;
    int m_boxFirstCol = 0;
    int m_boxLastCol = -1;
    std::array<std::uint64_t, kInlineWords> m_small{}; // accepting positions, a bit each, row by row
    std::vector<std::uint64_t> m_large;                // the same for boards too large for m_small
};

} // namespace core

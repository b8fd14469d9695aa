// FitSearchBoard: a board prepared for fit searches. It asks the board once about every position,
// keeping only which positions exist and which of them would accept a block cell, and then answers
// for any number of blocks where each first fits. The table reads its board into one
// FitSearchBoard per drop and per deal and serves all three held blocks from it; a drop marks its
// cells and the lines it clears on it instead of reading the board again. It borrows nothing: the
// board, the query and the blocks may go away after each call.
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

    // The positions of `board` with no cell on any of them, whatever the codes say: for an owner
    // that keeps its cells apart from the codes and marks them with occupy() in one pass over them.
    static FitSearchBoard positionsOf(const BoardView& board);

    // A cell now stands at (row, col), or no longer does. Only existing positions change: a void
    // one, or one outside the frame or the limit box, never accepts.
    void occupy(long long row, long long col);
    void release(long long row, long long col);

    // The first offset (x = dx columns, y = dy rows) at which `block` fits, trying to put the block's
    // lowest row (bot.y) and leftmost column (left.x) on each position of the board's limit box, rows
    // bottom-up and each row left to right. None for an absent or released block. The hint addition
    // is not applied here.
    std::optional<GridPoint> findFirstFit(const BlockView& block) const;

    // Would a block cell be accepted at (row, col): an existing, unoccupied position inside the frame?
    bool accepts(long long row, long long col) const;

private:
    // Two planes of a bit a position, row by row: the accepting positions, then the existing ones.
    static constexpr int kInlineWords = 64;
    enum Plane { kAccepting = 0, kExisting = 1 };

    FitSearchBoard(const BoardView& board, OccupancyQuery existCellAt, bool codesHoldCells);

    std::uint64_t word(long long row, int index, Plane plane = kAccepting) const {
        return words()[at(row, index, plane)];
    }
    std::size_t at(long long row, int index, Plane plane) const {
        return static_cast<std::size_t>(plane) * m_planeWords +
               static_cast<std::size_t>(row) * static_cast<std::size_t>(m_words) +
               static_cast<std::size_t>(index);
    }
    const std::uint64_t* words() const { return m_large.empty() ? m_small.data() : m_large.data(); }
    std::uint64_t* words() { return m_large.empty() ? m_small.data() : m_large.data(); }
    bool inFrame(long long row, long long col) const {
        return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
    }
    std::optional<GridPoint> searchByMasks(const BlockView& block) const;
    std::optional<GridPoint> searchByCells(const BlockView& block) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_words = 0; // 64-bit words a row
    std::size_t m_planeWords = 0;
    int m_boxFirstRow = 0;
    int m_boxLastRow = -1;
    int m_boxFirstCol = 0;
    int m_boxLastCol = -1;
    std::array<std::uint64_t, kInlineWords> m_small{}; // both planes, when they fit here
    std::vector<std::uint64_t> m_large;                // both planes of boards too large for m_small
};

} // namespace core

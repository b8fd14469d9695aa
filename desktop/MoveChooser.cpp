/*
 * Picks the bot's next drop by trying each held block at offsets up to one board size either way
 * and keeping the best legal one. For a legal drop the rules report the cleared lines, lookAfter
 * plays the result out on a scratch grid, countContacts measures the fit on the board before
 * clearing, and isBetter ranks the candidate against the best so far. Nothing is kept between
 * calls.
 */
#include "desktop/MoveChooser.h"

#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/TableCom.h"
#include "core/PlacementRules.h"

#include <vector>

namespace desktop {
namespace {

core::BoardView boardView(const BoardCom& board) {
    return core::BoardView{board.getMatrix(), board.getLimits()};
}

// Sides of the block's cells that touch a filled board position, a void one or the frame's edge:
// a place that hugs what is there leaves fewer holes.
int countContacts(const BoardCom& board, const core::BlockView& block, int rowOffset, int colOffset) {
    const core::TableMatrix& cells = *block.matrix;
    const core::TableMatrix& codes = *board.getMatrix();
    int contacts = 0;
    for (int r = 0; r < cells.getRowCount(); ++r) {
        for (int c = 0; c < cells.getColumnCount(); ++c) {
            if (cells.at(r, c) == 0) continue;
            const int row = r + rowOffset;
            const int col = c + colOffset;
            const int around[4][2] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
            // Sides are counted, not neighbours: one filled cell touching two block cells adds
            // two. These lookups step one past both matrices, so they rely on at() answering 0
            // there; a lone cell in the corner of an empty rectangular board then scores 2.
            for (const auto& p : around) {
                const int br = p[0] - rowOffset;
                const int bc = p[1] - colOffset;
                if (cells.at(br, bc) != 0) continue; // another cell of the block
                if (codes.at(p[0], p[1]) == 0 || board.existCellAt(p[0], p[1])) ++contacts;
            }
        }
    }
    return contacts;
}

// Empty board positions left with no empty neighbour once the block is down and its lines are gone:
// only a single cell could ever fill them.
struct Aftermath {
    int holes = 0;
    int othersFitting = 0;
};
Aftermath lookAfter(const BoardCom& board, const core::BlockView& block, int rowOffset, int colOffset,
                    const core::ClearedLines& cleared, const std::vector<core::BlockView>& others) {
    const core::TableMatrix& codes = *board.getMatrix();
    const int rows = codes.getRowCount();
    const int cols = codes.getColumnCount();
    // Row by row, so with 8 columns row 2, column 3 is element 19. Elements are char because
    // vector<bool> could not hand out the char& that at returns.
    std::vector<char> filled(static_cast<std::size_t>(rows * cols), 0);
    auto at = [&](int r, int c) -> char& { return filled[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Void positions are marked filled too, so they never count as room for a block or as
            // an open neighbour.
            at(r, c) = codes.at(r, c) == 0 || board.existCellAt(r, c) ||
                       core::blockCovers(block, core::GridPoint{colOffset, rowOffset}, r, c);
        }
    }
    // Clearing has to follow the filling above, since a completed line can include cells of the
    // block just dropped. GridPoint holds the column in x and the row in y.
    for (const core::GridPoint& p : cleared.positions)
        at(p.y, p.x) = 0;
    int holes = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (at(r, c) || codes.at(r, c) == 0) continue;
            // Each bounds test must precede its lookup: at does no range check, and column cols
            // would silently read the start of the next row.
            const bool open = (r + 1 < rows && !at(r + 1, c)) || (r > 0 && !at(r - 1, c)) ||
                              (c + 1 < cols && !at(r, c + 1)) || (c > 0 && !at(r, c - 1));
            if (!open) ++holes;
        }
    }
    // The blocks still held after this one must find room too, or the game ends sooner.
    const core::BoardView after{board.getMatrix(), board.getLimits()};
    // Only the occupancy differs from the real board; matrix and limits stay the same. Positions
    // off the grid answer unoccupied, which leaves bounds to the placement check.
    auto occupied = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols && at(r, c) != 0; };
    int fitting = 0;
    for (const core::BlockView& other : others) {
        // Each block is tried alone on the same grid, so two blocks that need the same gap both
        // count.
        if (core::checkBlockCanPlaceInBoard(after, other, false, occupied)) ++fitting;
    }
    return {holes, fitting};
}

// Room for the other held blocks first, then most lines, the fewest single-cell holes and the
// snuggest fit.
bool isBetter(const BotMove& a, const BotMove& b) {
    // Each later criterion only breaks ties in the ones before: a drop leaving room for 2 blocks
    // and clearing nothing beats one leaving room for 1 and clearing 3 lines.
    if (a.othersFitting != b.othersFitting) return a.othersFitting > b.othersFitting;
    if (a.lines != b.lines) return a.lines > b.lines;
    if (a.holes != b.holes) return a.holes < b.holes;
    return a.contacts > b.contacts;
}

} // namespace

std::optional<BotMove> MoveChooser::chooseMove(const TableCom& table) {
    const BoardCom* board = table.getBoard();
    if (board == nullptr || board->getMatrix() == nullptr) return std::nullopt;
    const core::BoardView boardCells = boardView(*board);
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    const int rows = board->getMatrix()->getRowCount();
    const int cols = board->getMatrix()->getColumnCount();

    std::optional<BotMove> best;
    const auto& blocks = table.getBlocks();
    auto othersOf = [&blocks](std::size_t slot) {
        std::vector<core::BlockView> others;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Empty slots and blocks about to be released are left out, as they will not need a
            // place later.
            if (i == slot || blocks[i] == nullptr || blocks[i]->getIsReadyToRelease()) continue;
            if (blocks[i]->getMatrix() != nullptr) others.push_back(blocks[i]->getBlockView());
        }
        return others;
    };
    for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
        const BlockCom* block = blocks[slot];
        if (block == nullptr || block->getIsReadyToRelease() || block->getMatrix() == nullptr) continue;
        const core::BlockView cells = block->getBlockView();
        const std::vector<core::BlockView> others = othersOf(slot);
        // Offsets are added to the cell's place in the block's own matrix, so they can be
        // negative: a cell in matrix row 2 reaches board row 0 at dr = -2. An 8 by 8 board gives
        // 17 x 17 = 289 tries per block.
        for (int dr = -rows; dr <= rows; ++dr) {
            for (int dc = -cols; dc <= cols; ++dc) {
                if (!core::checkDropBlockAvailable(boardCells, cells, dr, dc, occupied)) continue;
                // GridPoint takes the column first while the other calls take the row first;
                // swapped arguments would still compile.
                const core::ClearedLines cleared =
                    core::findClearedLines(boardCells, cells, core::GridPoint{dc, dr}, occupied);
                const Aftermath after = lookAfter(*board, cells, dr, dc, cleared, others);
                BotMove move;
                move.slot = static_cast<int>(slot);
                move.rowOffset = dr;
                move.colOffset = dc;
                move.lines = cleared.lines();
                move.contacts = countContacts(*board, cells, dr, dc);
                move.holes = after.holes;
                move.othersFitting = after.othersFitting;
                // A full tie keeps the earlier candidate: lower slot, then lower dr, then lower
                // dc.
                if (!best || isBetter(move, *best)) best = move;
            }
        }
    }
    return best;
}

} // namespace desktop

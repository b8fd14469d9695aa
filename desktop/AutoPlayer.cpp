#include "desktop/AutoPlayer.h"

#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/PlacementRules.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"

#include <functional>
#include <vector>

namespace desktop {
namespace {

// A touch id of its own, so the bot never mixes with a finger or the mouse.
constexpr int kBotTouchId = 77;

core::BoardView boardView(const BoardCom& board) {
    return core::BoardView{board.getMatrix(), board.getLimits()};
}

core::BlockView blockView(const BlockCom& block) {
    core::BlockView view;
    view.matrix = block.getMatrix();
    view.limits = block.getLimits();
    view.isReadyToRelease = block.getIsReadyToRelease();
    view.isOnlyAvailableInHintAddition = block.getIsOnlyAvailableInHintAddition();
    const engine::Vec2 hint = block.getHintAddtion();
    view.hintAddition = core::GridPoint{static_cast<int>(hint.x), static_cast<int>(hint.y)};
    return view;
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
    std::vector<char> filled(static_cast<std::size_t>(rows * cols), 0);
    auto at = [&](int r, int c) -> char& { return filled[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            at(r, c) = codes.at(r, c) == 0 || board.existCellAt(r, c) ||
                       core::blockCovers(block, core::GridPoint{colOffset, rowOffset}, r, c);
        }
    }
    for (const core::GridPoint& p : cleared.positions)
        at(p.y, p.x) = 0;
    int holes = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (at(r, c) || codes.at(r, c) == 0) continue;
            const bool open = (r + 1 < rows && !at(r + 1, c)) || (r > 0 && !at(r - 1, c)) ||
                              (c + 1 < cols && !at(r, c + 1)) || (c > 0 && !at(r, c - 1));
            if (!open) ++holes;
        }
    }
    // The blocks still held after this one must find room too, or the game ends sooner.
    const core::BoardView after{board.getMatrix(), board.getLimits()};
    auto occupied = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols && at(r, c) != 0; };
    int fitting = 0;
    for (const core::BlockView& other : others) {
        if (core::checkBlockCanPlaceInBoard(after, other, false, occupied)) ++fitting;
    }
    return {holes, fitting};
}

// Room for the other held blocks first, then most lines, the fewest single-cell holes and the
// snuggest fit.
bool isBetter(const AutoPlayer::Move& a, const AutoPlayer::Move& b) {
    if (a.othersFitting != b.othersFitting) return a.othersFitting > b.othersFitting;
    if (a.lines != b.lines) return a.lines > b.lines;
    if (a.holes != b.holes) return a.holes < b.holes;
    return a.contacts > b.contacts;
}

} // namespace

AutoPlayer::AutoPlayer()
    : AutoPlayer(TouchSink{[](const engine::Vec2& p) {
                               engine::Director::getInstance().getEventDispatcher().touchDown(kBotTouchId, p);
                           },
                           [](const engine::Vec2& p) {
                               engine::Director::getInstance().getEventDispatcher().touchMove(kBotTouchId, p);
                           },
                           [](const engine::Vec2& p) {
                               engine::Director::getInstance().getEventDispatcher().touchUp(kBotTouchId, p);
                           }}) {}

AutoPlayer::AutoPlayer(TouchSink sink) : m_sink(std::move(sink)) {}

std::optional<AutoPlayer::Move> AutoPlayer::chooseMove(const TableCom& table) {
    const BoardCom* board = table.getBoard();
    if (board == nullptr || board->getMatrix() == nullptr) return std::nullopt;
    const core::BoardView boardCells = boardView(*board);
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    const int rows = board->getMatrix()->getRowCount();
    const int cols = board->getMatrix()->getColumnCount();

    std::optional<Move> best;
    const auto& blocks = table.getBlocks();
    auto othersOf = [&blocks](std::size_t slot) {
        std::vector<core::BlockView> others;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i == slot || blocks[i] == nullptr || blocks[i]->getIsReadyToRelease()) continue;
            if (blocks[i]->getMatrix() != nullptr) others.push_back(blockView(*blocks[i]));
        }
        return others;
    };
    for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
        const BlockCom* block = blocks[slot];
        if (block == nullptr || block->getIsReadyToRelease() || block->getMatrix() == nullptr) continue;
        const core::BlockView cells = blockView(*block);
        const std::vector<core::BlockView> others = othersOf(slot);
        for (int dr = -rows; dr <= rows; ++dr) {
            for (int dc = -cols; dc <= cols; ++dc) {
                if (!core::checkDropBlockAvailable(boardCells, cells, dr, dc, occupied)) continue;
                const core::ClearedLines cleared =
                    core::findClearedLines(boardCells, cells, core::GridPoint{dc, dr}, occupied);
                const Aftermath after = lookAfter(*board, cells, dr, dc, cleared, others);
                Move move;
                move.slot = static_cast<int>(slot);
                move.rowOffset = dr;
                move.colOffset = dc;
                move.lines = cleared.lines();
                move.contacts = countContacts(*board, cells, dr, dc);
                move.holes = after.holes;
                move.othersFitting = after.othersFitting;
                if (!best || isBetter(move, *best)) best = move;
            }
        }
    }
    return best;
}

TableCom* AutoPlayer::findTable() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    // The game layer is a direct child of the gameplay scene and carries the table component.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* table = child->getComponent<TableCom>(TableCom::kComponentName)) return table;
    }
    return nullptr;
}

bool AutoPlayer::tableIsIdle(const TableCom& table) const {
    if (!engine::Director::getInstance().getEventDispatcher().isEnabled()) return false;
    if (table.getDraggedNode() != nullptr || table.getHolderNode() == nullptr) return false;
    // Blocks still flying in after a deal, or back to their slot, are left alone.
    for (const BlockCom* block : table.getBlocks()) {
        if (block->getOwner() != nullptr && block->getOwner()->getNumberOfRunningActions() > 0) return false;
    }
    if (table.getHolderNode()->getNumberOfRunningActions() > 0) return false;
    return true;
}

void AutoPlayer::startMove(TableCom& table, const Move& move) {
    BlockCom* block = table.getBlocks()[static_cast<std::size_t>(move.slot)];
    engine::Node* holder = table.getHolderNode();
    const engine::Vec2 renderer =
        block->getRenderer() != nullptr ? block->getRenderer()->getPosition() : engine::Vec2{};
    const engine::Size cell = table.getCellSize();
    // The finger goes down on the block in its slot; after the pick-up the block's middle sits three
    // cells above the finger, so the finger lets go where that puts the block on its target offset.
    const engine::Vec2 touch = block->getStartPosOwner() + renderer;
    const engine::Vec2 target{move.colOffset * cell.width, move.rowOffset * cell.height};
    const engine::Vec2 release = target + renderer - engine::Vec2{0, 3 * cell.height};
    m_from = holder->convertToWorldSpace(touch);
    m_to = holder->convertToWorldSpace(release);
    m_move = move;
    m_sink.down(m_from);
    m_phase = Phase::Pressed;
    m_wait = 0.12f; // the pick-up move takes 0.07 s
    m_dragStep = 0;
}

void AutoPlayer::update(float dt) {
    m_wait -= dt;
    TableCom* table = findTable();
    switch (m_phase) {
    case Phase::Idle: {
        if (table == nullptr || !tableIsIdle(*table)) {
            m_wait = kThinkSeconds;
            return;
        }
        if (m_wait > 0) return;
        const auto move = chooseMove(*table);
        m_outOfMoves = !move.has_value();
        if (!move) {
            m_wait = kThinkSeconds;
            return;
        }
        startMove(*table, *move);
        return;
    }
    case Phase::Pressed:
        if (m_wait > 0) return;
        m_phase = Phase::Dragging;
        [[fallthrough]];
    case Phase::Dragging: {
        ++m_dragStep;
        const float t = static_cast<float>(m_dragStep) / kDragFrames;
        m_sink.move(m_from + (m_to - m_from) * t);
        if (m_dragStep < kDragFrames) return;
        // Correct for any rounding on the way: let go where the block lands on its target.
        if (table != nullptr && table->getDraggedNode() != nullptr) {
            const core::GridPoint landing = table->snapOffset(table->getDraggedNode()->getPosition());
            const engine::Size cell = table->getCellSize();
            const engine::Vec2 error{(m_move.colOffset - landing.x) * cell.width,
                                     (m_move.rowOffset - landing.y) * cell.height};
            if (error.x != 0 || error.y != 0) {
                m_to += error;
                m_sink.move(m_to);
            }
        }
        m_sink.up(m_to);
        ++m_movesMade;
        m_phase = Phase::Released;
        m_wait = kThinkSeconds;
        return;
    }
    case Phase::Released:
        if (m_wait > 0) return;
        m_phase = Phase::Idle;
        m_wait = 0;
        return;
    }
}

} // namespace desktop

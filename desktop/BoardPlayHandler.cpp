/*
 * Plays a move as a state machine advanced once a frame: Idle chooses and presses, Pressed waits
 * for the pick-up, Dragging moves and lets go, Released pauses before Idle. The phases share
 * m_wait, which each sets for the one after it, and the move and end points that startMove stores.
 * The table is looked up again every frame. Only Idle without a table gives the frame away.
 */
#include "desktop/BoardPlayHandler.h"

#include "board/BlockCom.h"
#include "board/TableCom.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"

namespace desktop {

TableCom* BoardPlayHandler::findTable(engine::Scene& scene) {
    engine::Node* layer = findNode(scene, [](const engine::Node& node) {
        return node.getComponent<TableCom>(TableCom::kComponentName) != nullptr;
    });
    return layer != nullptr ? layer->getComponent<TableCom>(TableCom::kComponentName) : nullptr;
}

bool BoardPlayHandler::tableIsIdle(const TableCom& table) {
    if (!engine::Director::getInstance().getEventDispatcher().isEnabled()) return false;
    // The holder's null test must come before its actions are read below; startMove relies on it
    // too, being called only for an idle table.
    if (table.getDraggedNode() != nullptr || table.getHolderNode() == nullptr) return false;
    // Blocks still flying in after a deal, or back to their slot, are left alone.
    for (const BlockCom* block : table.getBlocks()) {
        if (block->getOwner() != nullptr && block->getOwner()->getNumberOfRunningActions() > 0) return false;
    }
    if (table.getHolderNode()->getNumberOfRunningActions() > 0) return false;
    return true;
}

// The count of moves and the out-of-moves flag outlast a reset; the flag changes with the game's
// events or the next choice of a move.
void BoardPlayHandler::reset() {
    m_phase = Phase::Idle;
    m_wait = kThinkSeconds;
    m_dragStep = 0;
}

void BoardPlayHandler::startMove(TableCom& table, const BotMove& move, const BotTouches& touches) {
    BlockCom* block = table.getBlocks()[static_cast<std::size_t>(move.slot)];
    engine::Node* holder = table.getHolderNode();
    const engine::Vec2 renderer =
        block->getRenderer() != nullptr ? block->getRenderer()->getPosition() : engine::Vec2{};
    const engine::Size cell = table.getCellSize();
    // The finger goes down on the block in its slot; after the pick-up the block's middle sits three
    // cells above the finger, so the finger lets go where that puts the block on its target offset.
    const engine::Vec2 touch = block->getStartPosOwner() + renderer;
    const engine::Vec2 target{move.colOffset * cell.width, move.rowOffset * cell.height};
    // The renderer's position is added at both ends, so the finger holds the same point of the
    // block throughout. With 40-unit cells, offset column 2, row 5 and renderer (20, 20), target
    // is (80, 200) and release is (100, 100).
    const engine::Vec2 release = target + renderer - engine::Vec2{0, 3 * cell.height};
    m_from = holder->convertToWorldSpace(touch);
    m_to = holder->convertToWorldSpace(release);
    m_move = move;
    touches.down(m_from);
    m_phase = Phase::Pressed;
    m_wait = 0.12f; // the pick-up move takes 0.07 s
    m_dragStep = 0;
}

bool BoardPlayHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    m_wait -= dt;
    TableCom* table = findTable(scene);
    switch (m_phase) {
    case Phase::Idle: {
        if (table == nullptr || !tableIsIdle(*table)) {
            // Thinking time starts over while the table is busy, so the full wait runs from the
            // moment it comes to rest.
            m_wait = kThinkSeconds;
            return table != nullptr;
        }
        if (m_wait > 0) return true;
        const auto move = MoveChooser::chooseMove(*table);
        // The flag is worked out anew at each attempt, so a bot without a move tries again after
        // every think pause and clears it once a block fits.
        m_outOfMoves = !move.has_value();
        if (!move) {
            m_wait = kThinkSeconds;
            return true;
        }
        startMove(*table, *move, touches);
        return true;
    }
    case Phase::Pressed:
        if (m_wait > 0) return true;
        m_phase = Phase::Dragging;
        [[fallthrough]];
    case Phase::Dragging: {
        // Counting up before dividing makes t run from 1/12 to 12/12: step 3 is a quarter of the
        // way, and the last step reaches m_to. The first step falls in the same frame that ends
        // Pressed.
        ++m_dragStep;
        const float t = static_cast<float>(m_dragStep) / kDragFrames;
        touches.move(m_from + (m_to - m_from) * t);
        if (m_dragStep < kDragFrames) return true;
        // Correct for any rounding on the way: let go where the block lands on its target.
        if (table != nullptr && table->getDraggedNode() != nullptr) {
            // The table itself is asked where the block would snap. If it says column 3 for a
            // target of 4 and cells are 40 wide, the finger moves 40 further right before letting
            // go.
            const core::GridPoint landing = table->snapOffset(table->getDraggedNode()->getPosition());
            const engine::Size cell = table->getCellSize();
            const engine::Vec2 error{(m_move.colOffset - landing.x) * cell.width,
                                     (m_move.rowOffset - landing.y) * cell.height};
            if (error.x != 0 || error.y != 0) {
                m_to += error;
                touches.move(m_to);
            }
        }
        touches.up(m_to);
        ++m_movesMade;
        m_phase = Phase::Released;
        m_wait = kThinkSeconds;
        return true;
    }
    case Phase::Released:
        if (m_wait > 0) return true;
        m_phase = Phase::Idle;
        // The pause is already over, so the next frame may choose at once; if the table is still
        // moving then, Idle restarts the wait.
        m_wait = 0;
        return true;
    }
    return false;
}

} // namespace desktop

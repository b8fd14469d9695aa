// BoardPlayHandler: the bot's play on a board. It finds the table (the node carrying the "TableCom"
// component) in the running scene, waits until the table is idle and input is on, thinks a moment,
// picks a move with MoveChooser and drags the block there: down on the block in its slot, a few
// moves, up where the block lands on its target. Owns nothing of the game.
#pragma once

#include "desktop/BotScreenHandler.h"
#include "desktop/MoveChooser.h"

class TableCom;

namespace desktop {

class BoardPlayHandler final : public BotScreenHandler {
public:
    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override;

    // Drops released so far.
    int getMovesMade() const { return m_movesMade; }
    // True once no held block fits (the bot waits for the game to go on or end).
    bool isOutOfMoves() const { return m_outOfMoves; }
    void setOutOfMoves(bool outOfMoves) { m_outOfMoves = outOfMoves; }

    // The table of the running scene, if it shows a board.
    static TableCom* findTable(engine::Scene& scene);
    // Input is on and nothing moves on the table: no block dragged, flying in or going back.
    static bool tableIsIdle(const TableCom& table);
    // The bot's finger is down on a block (from the press to the release of a drag).
    bool isFingerDown() const { return m_phase == Phase::Pressed || m_phase == Phase::Dragging; }

    // Seconds the bot "thinks" before each move, and frames a drag takes.
    static constexpr float kThinkSeconds = 0.25f;
    static constexpr int kDragFrames = 12;

private:
    enum class Phase { Idle, Pressed, Dragging, Released };
    void startMove(TableCom& table, const BotMove& move, const BotTouches& touches);

    Phase m_phase = Phase::Idle;
    float m_wait = 0.0f;
    int m_dragStep = 0;
    BotMove m_move;
    engine::Vec2 m_from; // world point of the touch
    engine::Vec2 m_to;   // world point where the finger lets go
    int m_movesMade = 0;
    bool m_outOfMoves = false;
};

} // namespace desktop

// AutoPlayer: the bot of --autoplay and of the scenario tests. It looks at the table like a player
// would, picks a block and a place with the game's own rules (room left for the other held blocks
// first, then most lines cleared, the fewest walled-in holes and the snuggest fit) and drags the block there
// with touches injected into the engine's event dispatcher, the same path a finger or the mouse takes. It
// owns nothing of the game; the table is looked up in the running scene on every frame.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <optional>

class BlockCom;
class TableCom;

namespace desktop {

class AutoPlayer final {
public:
    struct Move {
        int slot = -1;         // holder slot of the block
        int rowOffset = 0;     // board rows the block moves up
        int colOffset = 0;     // board columns it moves right
        int lines = 0;         // rows and columns the drop clears
        int contacts = 0;      // block cell sides touching filled cells or the board's edge
        int holes = 0;         // empty positions walled in on every side after the drop
        int othersFitting = 0; // other held blocks that still fit somewhere after the drop
    };

    // The move the bot would make on `table` now; none when no held block fits anywhere.
    static std::optional<Move> chooseMove(const TableCom& table);

    // Touch injection; the default sends touches to the engine's event dispatcher.
    struct TouchSink {
        std::function<void(const engine::Vec2&)> down;
        std::function<void(const engine::Vec2&)> move;
        std::function<void(const engine::Vec2&)> up;
    };
    AutoPlayer();
    explicit AutoPlayer(TouchSink sink);

    // One frame of play; `dt` in seconds. Acts only when the table is idle and input is on.
    void update(float dt);
    // Moves made (drops released) so far.
    int getMovesMade() const { return m_movesMade; }
    // True once no held block fits (the bot waits for the game to end).
    bool isOutOfMoves() const { return m_outOfMoves; }

    // Seconds the bot "thinks" before each move, and frames a drag takes.
    static constexpr float kThinkSeconds = 0.25f;
    static constexpr int kDragFrames = 12;

private:
    enum class Phase { Idle, Pressed, Dragging, Released };
    static TableCom* findTable();
    bool tableIsIdle(const TableCom& table) const;
    void startMove(TableCom& table, const Move& move);

    TouchSink m_sink;
    Phase m_phase = Phase::Idle;
    float m_wait = 0.0f;
    int m_dragStep = 0;
    Move m_move;
    engine::Vec2 m_from; // world point of the touch
    engine::Vec2 m_to;   // world point where the finger lets go
    int m_movesMade = 0;
    bool m_outOfMoves = false;
};

} // namespace desktop

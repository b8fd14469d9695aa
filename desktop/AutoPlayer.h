// AutoPlayer: the bot of --autoplay and of the scenario tests. It plays from what is on screen, like
// a player: each frame it asks its screen handlers in order (the screens added with
// addScreenHandler, then the board) and the first whose screen shows acts on it, with touches
// injected into the engine's event dispatcher, the same path a finger or the mouse takes. On the
// board it picks a block and a place with the game's own rules (MoveChooser) and drags it there. It
// listens to the game's events to forget a gesture when another screen comes on. Visits (a pause, a
// tour of the menus) are screens the bot goes to of its own accord; they are asked after the other
// screens and never while the finger is down on a block. The handlers count what they got through in
// the bot's tally. It owns its handlers and the tally and nothing of the game; what it acts on is
// looked up in the running scene every frame.
#pragma once

#include "app/GameEvents.h"
#include "desktop/BoardPlayHandler.h"
#include "desktop/BotScreenHandler.h"
#include "desktop/BotTally.h"
#include "desktop/MoveChooser.h"

#include <memory>
#include <optional>
#include <vector>

class TableCom;

namespace desktop {

class AutoPlayer final : public GameEventListener {
public:
    using Move = BotMove;
    // The move the bot would make on `table` now; none when no held block fits anywhere.
    static std::optional<Move> chooseMove(const TableCom& table) { return MoveChooser::chooseMove(table); }

    // The default touches go to the engine's event dispatcher under a finger id of the bot's own.
    AutoPlayer();
    explicit AutoPlayer(BotTouches touches);

    // A screen the bot can get through (a popup, a summary, the tutorial); asked before the board,
    // in the order added.
    void addScreenHandler(std::unique_ptr<BotScreenHandler> handler);
    // A visit the bot makes of its own accord; asked after every screen handler, before the board,
    // and only while no drag is under way.
    void addVisit(std::unique_ptr<BotScreenHandler> visit);

    // One frame of play, `dt` seconds after the last.
    void update(float dt);
    // Moves made (drops released) so far.
    int getMovesMade() const { return m_board->getMovesMade(); }
    // True once no held block fits (the bot waits for the game to go on or end).
    bool isOutOfMoves() const { return m_board->isOutOfMoves(); }
    // What the handlers got through so far.
    const BotTally& getTally() const { return m_tally; }

    static constexpr float kThinkSeconds = BoardPlayHandler::kThinkSeconds;
    static constexpr int kDragFrames = BoardPlayHandler::kDragFrames;

    void onGameStarted(long score) override;
    void onOutOfMoves() override;
    void onSceneChanged(SceneType type) override;

private:
    BotTouches m_touches;
    BotTally m_tally;
    std::vector<std::unique_ptr<BotScreenHandler>> m_handlers; // the screens, the visits, the board last
    std::size_t m_visitsBegin = 0;                             // index of the first visit in m_handlers
    BoardPlayHandler* m_board = nullptr;                       // owned by m_handlers
};

} // namespace desktop

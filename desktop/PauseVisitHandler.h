// PauseVisitHandler: the bot pauses once a game, as a player would. A few moves into each game, with
// the board at rest and a move left, it taps the HUD's pause button; on the pause popup it switches
// the sound off and back on, then resumes, or on every third visit replays (a new game in place).
// It waits for the popup to be gone before the board is played again. Counts what it did in the
// bot's tally; a popup that never came counts as a visit given up. Owns nothing of the game.
#pragma once

#include "app/GameEvents.h"
#include "desktop/BotScreenHandler.h"
#include "desktop/TapScript.h"

namespace desktop {

class PauseVisitHandler final : public BotScreenHandler, public GameEventListener {
public:
    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override { m_script.restart(); }

    void onGameStarted(long score) override;
    void onMoveMade(long score) override;

    // Visits begun so far (in all games).
    int getVisits() const { return m_visits; }
    // Whether visit number `visit` (0 the first) ends with the popup's replay rather than resume.
    static bool replaysOn(int visit) { return visit % 3 == 2; }

    // Moves into a game before its pause.
    static constexpr int kMovesBeforePause = 3;

    // The names of what the bot taps.
    static constexpr const char* kPauseButtonName = "btn_pause_new";
    static constexpr const char* kSoundToggleName = "btn_pause_sound";
    static constexpr const char* kResumeButtonName = "btn_pause_resum";
    static constexpr const char* kReplayButtonName = "btn_pause_replay";

private:
    bool mayStart(engine::Scene& scene) const;

    TapScript m_script;
    int m_movesThisGame = 0;
    bool m_pausedThisGame = false;
    bool m_replaying = false; // the visit running ends with the replay
    bool m_closing = false;   // the last tap is made; waiting for the popup to leave
    int m_visits = 0;
};

} // namespace desktop

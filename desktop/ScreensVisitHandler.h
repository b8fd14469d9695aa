// ScreensVisitHandler: between games the bot leaves the board for the rest of the game's screens, as
// a player would. When a game starts after the last one ended, with the board at rest, it taps the
// HUD's pause button and the pause popup's home button; on the main menu it opens the statistics
// screen and goes through its three tabs and back, presses the back key and cancels the quit
// confirmation, then opens the settings popup and the block style popup, where it chooses one of
// the styles it owns (each in turn) and closes it. Then, by turns, it replays
// the tutorial from the settings (the tutorial's handler plays it and the game resumes), or closes the
// settings and presses play. Counts each screen in the bot's tally; a screen that never came counts
// as a visit given up. Owns nothing of the game.
#pragma once

#include "app/GameEvents.h"
#include "desktop/BotScreenHandler.h"
#include "desktop/TapScript.h"

#include <vector>

namespace desktop {

class ScreensVisitHandler final : public BotScreenHandler, public GameEventListener {
public:
    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override { m_script.restart(); }

    void onGameStarted(long score) override;
    void onGameOver(long score) override;

    int getVisits() const { return m_visits; }
    // Whether visit number `visit` (0 the first) ends with the tutorial rather than with play.
    static bool replaysTutorialOn(int visit) { return visit % 2 == 0; }

    static constexpr int kStatisticTabs = 3;

private:
    bool mayStart(engine::Scene& scene) const;
    void startVisit();

    TapScript m_script;
    std::vector<const char*> m_stepTallies; // what each step of the script counts as; null nothing
    bool m_gameEnded = false;               // a game ended since the last visit
    bool m_due = false;                     // the game that started after it waits for the visit
    int m_visits = 0;
};

} // namespace desktop

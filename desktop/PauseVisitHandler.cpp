#include "desktop/PauseVisitHandler.h"

#include "board/TableCom.h"
#include "desktop/BoardPlayHandler.h"
#include "desktop/MoveChooser.h"
#include "desktop/RestingTap.h"
#include "engine/base/Scene.h"

namespace desktop {

void PauseVisitHandler::onGameStarted(long) {
    m_movesThisGame = 0;
    m_pausedThisGame = false;
}

void PauseVisitHandler::onMoveMade(long) {
    ++m_movesThisGame;
}

bool PauseVisitHandler::mayStart(engine::Scene& scene) const {
    if (m_pausedThisGame || m_movesThisGame < kMovesBeforePause) return false;
    // A game in play at rest: the pause popup opens only over one, and no block is on its way.
    TableCom* table = BoardPlayHandler::findTable(scene);
    if (table == nullptr || !BoardPlayHandler::tableIsIdle(*table) || !MoveChooser::chooseMove(*table))
        return false;
    return RestingTap::findShown(scene, kPauseButtonName) != nullptr;
}

bool PauseVisitHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    if (m_closing) {
        // The board waits until the popup has slid away: a drag now would land on its hide guard.
        if (RestingTap::findShown(scene, kResumeButtonName) != nullptr) return true;
        m_closing = false;
    }
    if (!m_script.isRunning()) {
        if (!mayStart(scene)) return false;
        m_pausedThisGame = true;
        m_replaying = replaysOn(m_visits++);
        m_script.start({kPauseButtonName, kSoundToggleName, kSoundToggleName,
                        m_replaying ? kReplayButtonName : kResumeButtonName});
    }
    switch (m_script.update(scene, dt, touches)) {
    case TapScript::Result::Finished:
        count(tally::kSoundSwitched);
        count(m_replaying ? tally::kPauseReplayed : tally::kPauseResumed);
        m_closing = true;
        return true;
    case TapScript::Result::GivenUp:
        count(tally::kVisitGivenUp);
        return false;
    case TapScript::Result::Idle:
    case TapScript::Result::Running:
        return true;
    }
    return true;
}

} // namespace desktop

/*
 * Walks the bot through the menu screens between two games by building a list of tap targets and
 * letting the script work through it frame by frame. The game events only set flags: a game that
 * ended and another that started make a visit due, and update() begins it once mayStart() finds
 * the board ready. startVisit() fills the script and, index for index, the tallies that update()
 * counts as steps are tapped. Targets search the scene when asked, so a step can be listed before
 * its screen exists.
 */
#include "desktop/ScreensVisitHandler.h"

#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/PopupConfirmQuit.h"
#include "board/TableCom.h"
#include "desktop/BoardPlayHandler.h"
#include "desktop/MoveChooser.h"
#include "desktop/PauseVisitHandler.h"
#include "desktop/RestingTap.h"
#include "engine/base/Scene.h"
#include "engine/ui/TabControl.h"
#include "popups/BasePopup.h"
#include "progress/LayerStatistic.h"
#include "progress/PopupSelectCell.h"
#include "progress/PopupSetting.h"

#include <string>

namespace desktop {
namespace {

constexpr const char* kHomeButtonName = "btn_pause_home"; // the pause popup's way to the main menu

// Type and visibility are tested inside the search, so a hidden T does not end it while a shown
// one exists.
template <class T> T* findShownOf(engine::Scene& scene) {
    return dynamic_cast<T*>(findNode(scene, [](const engine::Node& node) {
        return dynamic_cast<const T*>(&node) != nullptr && node.isVisibleInTree();
    }));
}

// Keeps only the index and looks the layer up on each call, so no pointer outlives its screen.
TapTarget statisticTab(int index) {
    return {"statistics tab " + std::to_string(index), [index](engine::Scene& scene) -> engine::Node* {
                LayerStatistic* layer = findShownOf<LayerStatistic>(scene);
                engine::TabControl* tabs = layer != nullptr ? layer->getTabControl() : nullptr;
                return tabs != nullptr ? tabs->getTabHeader(index) : nullptr;
            }};
}

TapTarget statisticBack() {
    return {"statistics back", [](engine::Scene& scene) -> engine::Node* {
                LayerStatistic* layer = findShownOf<LayerStatistic>(scene);
                return layer != nullptr ? layer->getBackButton() : nullptr;
            }};
}

// The owned style number `turn` counts to, round the owned ones (a locked style is no button).
TapTarget ownedStyle(int turn) {
    return {"block style", [turn](engine::Scene& scene) -> engine::Node* {
                PopupSelectCell* popup = findShownOf<PopupSelectCell>(scene);
                if (popup == nullptr) return nullptr;
                std::vector<engine::Node*> owned;
                for (int style = core::kFirstCellColor; style <= core::kLastCellColor; ++style) {
                    engine::Node* entry = popup->getStyleEntry(static_cast<core::CellColorType>(style));
                    // A null entry fails the cast too and is skipped.
                    if (dynamic_cast<engine::Widget*>(entry) != nullptr) owned.push_back(entry);
                }
                // With three owned styles, turns 0, 1, 2, 3 pick entries 0, 1, 2, 0. The empty
                // check also keeps the remainder from dividing by zero.
                return owned.empty() ? nullptr : owned[static_cast<std::size_t>(turn) % owned.size()];
            }};
}

TapTarget styleClose() {
    return {"block style close", [](engine::Scene& scene) -> engine::Node* {
                PopupSelectCell* popup = findShownOf<PopupSelectCell>(scene);
                engine::Node* panel = popup != nullptr ? popup->getPanel() : nullptr;
                return panel != nullptr ? panel->getChildByTag(BasePopup::kCloseButtonTag) : nullptr;
            }};
}

} // namespace

void ScreensVisitHandler::onGameOver(long) {
    m_gameEnded = true;
}

void ScreensVisitHandler::onGameStarted(long) {
    // The first game has no ended one before it, so it brings no visit. Clearing the flag below
    // lets an ended game bring one visit at most.
    m_due = m_gameEnded;
    m_gameEnded = false;
}

bool ScreensVisitHandler::mayStart(engine::Scene& scene) const {
    if (!m_due) return false;
    // From a game in play at rest: the pause popup opens only over one.
    TableCom* table = BoardPlayHandler::findTable(scene);
    if (table == nullptr || !BoardPlayHandler::tableIsIdle(*table) || !MoveChooser::chooseMove(*table))
        return false;
    return RestingTap::findShown(scene, PauseVisitHandler::kPauseButtonName) != nullptr;
}

void ScreensVisitHandler::startVisit() {
    const int visit = m_visits++;
    std::vector<TapTarget> steps;
    m_stepTallies.clear();
    // Both lists must grow together, since update() uses the script's step index to find the
    // tally.
    auto step = [&](TapTarget target, const char* tallyName) {
        steps.push_back(std::move(target));
        m_stepTallies.push_back(tallyName);
    };
    step(PauseVisitHandler::kPauseButtonName, nullptr);
    step(kHomeButtonName, tally::kMainMenu);
    step(LayerMainMenu::kStatisticName, tally::kStatistics);
    // With three tabs the remainder gives 1, 2, 0, so the first tab is tapped last.
    for (int tab = 1; tab <= kStatisticTabs; ++tab)
        step(statisticTab(tab % kStatisticTabs), tally::kStatisticTab);
    step(statisticBack(), tally::kMainMenu);
    step(TapTarget::backKeyOn(LayerMainMenu::kPlayName), tally::kQuitConfirmation);
    step(PopupConfirmQuit::kCancelName, nullptr);
    step(LayerMainMenu::kSettingName, tally::kSettings);
    step(PopupSetting::kBlockStyleName, tally::kBlockStyles);
    step(ownedStyle(visit), tally::kBlockStyleChosen);
    step(styleClose(), nullptr);
    // Visits 0, 2, 4 take the tutorial and 1, 3, 5 take play, which makes scripts of 14 and 15
    // steps.
    if (replaysTutorialOn(visit)) {
        step(PopupSetting::kTutorialName, tally::kTutorialReplay);
    } else {
        step(PopupSetting::kCloseName, nullptr);
        step(LayerMainMenu::kPlayName, tally::kMenuPlay);
    }
    m_script.start(std::move(steps));
}

bool ScreensVisitHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    if (!m_script.isRunning()) {
        if (!mayStart(scene)) return false;
        // Cleared before the run, so a visit given up is not tried again until another game has
        // ended and a new one started.
        m_due = false;
        startVisit();
    }
    // Read before the script runs: afterwards the index is the next step's, or 0 once the script
    // has stopped.
    const std::size_t step = m_script.getStepIndex();
    const TapScript::Result result = m_script.update(scene, dt, touches);
    if (result == TapScript::Result::GivenUp) {
        count(tally::kVisitGivenUp);
        return false;
    }
    const bool tapped = result == TapScript::Result::Finished || m_script.getStepIndex() != step;
    if (tapped && m_stepTallies[step] != nullptr) count(m_stepTallies[step]);
    return true;
}

} // namespace desktop

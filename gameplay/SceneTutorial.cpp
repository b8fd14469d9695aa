#include "gameplay/SceneTutorial.h"

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "board/TableCom.h"
#include "engine/base/DelayTime.h"
#include "engine/base/FadeIn.h"
#include "engine/base/Sequence.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/LayerTutorial.h"
#include "storage/GameManager.h"
#include "storage/GameSettings.h"

namespace {

constexpr int kZTutorialLayer = 0; // below the HUD, unlike the classic game layer
constexpr float kHudDelay = 0.8f;
constexpr float kHudFadeIn = 0.8f;
// The praise of a scripted move stands near the top of the board.
constexpr float kPraiseRow = 9.5f;
constexpr float kPraiseColumn = 4.5f;
constexpr float kPraiseRaiseCells = 3.0f;

} // namespace

SceneTutorial::SceneTutorial() {
    storage::GameManager::getInstance()->setCurrentGameMode(core::kGameModeClassic);
}

SceneTutorial* SceneTutorial::create() {
    return engine::createAndInit<SceneTutorial>();
}

bool SceneTutorial::init() {
    if (!SceneGameplay::init()) return false;
    if (m_layerUI != nullptr) {
        // Present but unseen, and out of reach of touches, until the classic game takes over.
        m_layerUI->setCascadeOpacityEnabled(true);
        m_layerUI->setOpacity(0);
        m_layerUI->setVisible(false);
    }
    return true;
}

void SceneTutorial::initGameplay() {
    m_layerTutorial = LayerTutorial::create();
    m_layerGameplay = m_layerTutorial;
    if (m_layerTutorial == nullptr) return;
    m_layerTutorial->setOnIncreaseScoreV2([this](int lineScore, int placeScore, engine::Vec2 where) {
        onIncreaseScoreV2(lineScore, placeScore, where);
    });
    m_layerTutorial->setOnTouchBeganBlock([this](engine::EventCustom*) { onTouchBeganBlock(); });
    m_layerTutorial->setOnTouchEndBlock([this](engine::EventCustom*) { onTouchEndBlock(); });
    m_layerTutorial->setOnFinished([this] { showLayerGameplayUIWithAnimation(); });
    addChild(m_layerTutorial, kZTutorialLayer);
}

void SceneTutorial::onEnter() {
    // No start sound and no classic game yet: the first scripted move comes first.
    engine::Scene::onEnter();
    if (m_layerTutorial == nullptr) return;
    m_layerTutorial->setOnGameWin([this](engine::EventCustom* event) { eventWinGame(event); });
    m_layerTutorial->setOnGameLose([this](engine::EventCustom* event) { eventGameOver(event); });
    GameEvents::reportSceneChanged(getSceneType());
    m_layerTutorial->gotoStep(kTutorialStepFirst);
}

TutorialStep SceneTutorial::getCurrentTutorialStep() const {
    return m_layerTutorial != nullptr ? m_layerTutorial->getCurrentTutorialStep() : kTutorialStepFinished;
}

void SceneTutorial::onIncreaseScoreV2(int lineScore, int placeScore, const engine::Vec2& where) {
    if (getCurrentTutorialStep() == kTutorialStepFinished) {
        SceneGameplay::onIncreaseScoreV2(lineScore, placeScore, where);
        return;
    }
    // A scripted move scores nothing; its praise shows above the middle of the board.
    engine::Vec2 praiseAt = where;
    if (TableCom* table = m_layerTutorial->getTable()) {
        praiseAt = table->calculateNodePosition(kPraiseRow, kPraiseColumn) +
                   engine::Vec2{0.0f, kPraiseRaiseCells * table->getCellSize().height};
    }
    showTextEffectClearLines(praiseAt, lineScore / 10, 0.0f);
    GameEvents::reportMoveMade(currentScore());
}

void SceneTutorial::showLayerGameplayUIWithAnimation() {
    SoundManager::getInstance()->playBackgroundMusic();
    if (m_layerUI != nullptr) {
        m_layerUI->setVisible(true);
        m_layerUI->setHighestScore(storage::readBestScore());
        m_layerUI->resetCurrentScore();
        // Counted up from 0, so a resumed game above the best shows the new-best effect.
        m_layerUI->increaseCurrentScore(static_cast<int>(storage::readCurrentScore()));
        m_layerUI->runAction(engine::Sequence::create(engine::DelayTime::create(kHudDelay),
                                                      engine::FadeIn::create(kHudFadeIn)));
    }
    GameEvents::reportGameStarted(currentScore());
}

void SceneTutorial::testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event) {
    // Nothing to pause before the classic game runs: the two scripted moves come first, on a first
    // launch and on a replay from the settings alike.
    if (getCurrentTutorialStep() != kTutorialStepFinished) return;
    SceneGameplay::testOnKeyReleased(keyCode, event);
}

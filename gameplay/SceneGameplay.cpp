/*
 * Carries a classic game from entry to summary. init builds the layers and popups, and onEnter
 * attaches the end-of-game handlers and starts play through replaceGame. During play the game
 * layer reports each score to onIncreaseScoreV2, where the HUD adds it up and the total is written
 * to storage. eventGameOver records the result and then leads, by way of an optional rating popup
 * and the slide-out, to the summary. m_gameOver is set there and cleared by replaceGame, and it
 * also keeps the pause menu shut in between.
 */
#include "gameplay/SceneGameplay.h"

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/FadeOut.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Random.h"
#include "engine/base/RemoveSelf.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/Singleton.h"
#include "engine/base/Spawn.h"
#include "engine/render/Sprite.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/PraiseText.h"
#include "host/GAManager.h"
#include "host/HostSettings.h"
#include "host/NativeUtils.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupRateNow.h"
#include "popups/PopupWatchVideo.h"
#include "storage/GameManager.h"
#include "storage/GameSettings.h"
#include "storage/ProgressSave.h"
#include "storage/SettingsCatalogue.h"
#include "storage/StatisticData.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kZBackground = 0;
constexpr int kZHud = 1;
constexpr int kZGameLayer = 2;
constexpr int kZPopup = 3;
// Lower than kZPopup, so a praise text still playing stays beneath a popup that opens.
constexpr int kZPraise = 2;
// Higher than the other orders here, popups included, so the banner is not covered by them.
constexpr int kZNewBest = 1000;

bool isClassicMode() {
    return storage::GameManager::getInstance()->getCurrentGameMode() == core::kGameModeClassic;
}

} // namespace

SceneGameplay* SceneGameplay::create() {
    return engine::createAndInit<SceneGameplay>();
}

// Builds the parts without starting a game; that waits for onEnter. initGameplay has to come
// before initPopups, which connects the continue offer to the game layer. The init steps are
// virtual, so a derived scene can replace one part and keep this order.
bool SceneGameplay::init() {
    if (!engine::Scene::init()) return false;
    NativeUtils::showAd();
    GAManager::getInstance()->trackingScreen("Play Screen");
    engine::Singleton<storage::StatisticData>::getInstance();
    initBG();
    initGameplay();
    initUI();
    initPopups();
    setupEventKeyRelease();
    SoundManager::getInstance()->playBackgroundMusic();
    return true;
}

void SceneGameplay::onEnter() {
    SoundManager::getInstance()->playSoundEffect("sound/gameStart.mp3", false, 1.0f);
    engine::Scene::onEnter();
    if (m_layerGameplay != nullptr) {
        // The handlers are in place before replaceGame below, so an end reported while the game
        // loads would already be heard.
        m_layerGameplay->setOnGameWin([this](engine::EventCustom* event) { eventWinGame(event); });
        m_layerGameplay->setOnGameLose([this](engine::EventCustom* event) { eventGameOver(event); });
    }
    GameEvents::reportSceneChanged(getSceneType());
    replaceGame(true);
}

void SceneGameplay::onExit() {
    engine::Scene::onExit();
}

void SceneGameplay::initBG() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    engine::Sprite* background = Util::createSprite("bg_game.png");
    if (background == nullptr) return;
    background->setPosition(origin + engine::Vec2{size.width / 2, size.height / 2});
    const float imageHeight = background->getContentSize().height;
    // The scale fits the height alone: an image 1920 high on a visible height of 960 is drawn at
    // 0.5, and its width follows in proportion. The check keeps a zero height out of the division.
    if (imageHeight > 0) background->setScale(size.height / imageHeight);
    background->setName("bg_game");
    addChild(background, kZBackground);
}

void SceneGameplay::initGameplay() {
    m_layerGameplay = LayerGameplay::create();
    if (m_layerGameplay == nullptr) return;
    // The lambdas call virtual methods, so a derived scene receives these reports by overriding
    // the handlers, without attaching its own.
    m_layerGameplay->setOnIncreaseScoreV2([this](int lineScore, int placeScore, engine::Vec2 where) {
        onIncreaseScoreV2(lineScore, placeScore, where);
    });
    m_layerGameplay->setOnTouchBeganBlock([this](engine::EventCustom*) { onTouchBeganBlock(); });
    m_layerGameplay->setOnTouchEndBlock([this](engine::EventCustom*) { onTouchEndBlock(); });
    addChild(m_layerGameplay, kZGameLayer);
}

void SceneGameplay::initUI() {
    m_layerUI = LayerGameplayUI::create();
    if (m_layerUI != nullptr) addChild(m_layerUI, kZHud);
}

void SceneGameplay::initPopups() {
    m_popupPause = PopupPause::create();
    m_popupOutOfMove = PopupOutOfMove::create();
    m_popupRateNow = PopupRateNow::create();
    m_popupWatchVideo = PopupWatchVideo::create();
    // All four share kZPopup, so the order of this list settles which lies on top: the pause
    // popup, added first, ends up beneath the others.
    for (engine::Node* popup :
         {static_cast<engine::Node*>(m_popupPause), static_cast<engine::Node*>(m_popupOutOfMove),
          static_cast<engine::Node*>(m_popupRateNow), static_cast<engine::Node*>(m_popupWatchVideo)}) {
        if (popup != nullptr) addChild(popup, kZPopup);
    }
    // The offer is connected only when both ends exist. onWatch and onClose belong to the game
    // layer and are handed on to the popup, which gives the player's answer back through them.
    if (m_layerGameplay != nullptr && m_popupWatchVideo != nullptr) {
        m_layerGameplay->setOnOfferContinue(
            [this](std::function<void()> onWatch, std::function<void()> onClose) {
                m_popupWatchVideo->prepareAndShow(std::move(onWatch), std::move(onClose));
            });
    }
}

void SceneGameplay::setupEventKeyRelease() {
    auto* listener = engine::EventListenerKeyboard::create();
    // Attached to the key press, so despite the names the handler acts when the key goes down, not
    // when it is let go.
    listener->onKeyPressed = [this](engine::KeyCode keyCode, engine::Event* event) {
        testOnKeyReleased(keyCode, event);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
}

// Clearing m_gameOver comes first: while it is set, eventGameOver ignores the end of a game and
// the pause menu will not open.
void SceneGameplay::replaceGame(bool resume) {
    m_gameOver = false;
    // Has to run before the reload and before the HUD reads the scores. A left-over game of 700
    // against a best of 600 is counted here, so the HUD then shows 700 as the best. A restart,
    // with resume false, skips this.
    if (resume && isClassicMode()) countGameLeftUnfinished();
    if (isClassicMode() && m_layerGameplay != nullptr) {
        m_layerGameplay->reloadClassicGame(resume);
        if (m_layerUI != nullptr) {
            m_layerUI->setHighestScore(storage::readBestScore());
            // Uses the plain setter, not the increase, so loading a saved score sets off no
            // new-best effect.
            m_layerUI->setCurrentScore(storage::readCurrentScore());
        }
    }
    if (m_layerGameplay != nullptr) m_layerGameplay->runAnimationShow([] {});
    if (m_layerUI != nullptr) m_layerUI->runAnimationShow([] {});
    // Comes after the HUD has been filled, because currentScore() reads the HUD first and would
    // otherwise report the previous game's score.
    GameEvents::reportGameStarted(currentScore());
}

// The callback travels with the game layer's slide and the HUD gets an empty one, so it runs once,
// not once per layer.
void SceneGameplay::runAnimationShow(std::function<void()> callback) {
    if (m_layerGameplay != nullptr) m_layerGameplay->runAnimationShow(std::move(callback));
    if (m_layerUI != nullptr) m_layerUI->runAnimationShow([] {});
}

// A game that ran out of moves but never reached its game over (the program closed during the
// continue offer, the video or the greying) still counts: its score goes to the best, the day's
// statistics and the leaderboard now, as the game over would have done. The game over clears the
// stored running score once it has counted a game, so none is counted twice.
void SceneGameplay::countGameLeftUnfinished() {
    // Without the flag the stored score belongs to a game that can still be resumed, and it must
    // not be counted yet.
    if (!storage::readFlag(storage::settings::kFinishClassicGame)) return;
    const long score = storage::readCurrentScore();
    // Zero means either that nothing was scored or that the game over has already counted this
    // game and cleared it.
    if (score <= 0) return;
    // Lives until the end of the function, so the writes below are held together and an
    // interruption does not leave the best updated with the running score still waiting to be
    // counted.
    const engine::SaveWriter::Deferral deferral;
    if (score > storage::readBestScore()) storage::storeBestScore(score);
    engine::Singleton<storage::StatisticData>::getInstance()->addScore(std::time(nullptr), score);
    if (NativeUtils::isSignedIn()) NativeUtils::submitScore(HostSettings::leaderboardIdentifier(), score);
    storage::storeCurrentScore(0);
    storage::saveProgress();
}

long SceneGameplay::currentScore() const {
    return m_layerUI != nullptr ? m_layerUI->getCurrentScore() : storage::readCurrentScore();
}

void SceneGameplay::onIncreaseScore(int) {}

void SceneGameplay::eventWinGame(engine::EventCustom*) {}

// The HUD adds and clamps, and the clamped total is stored at once, so a resumed game starts from
// the number the player last saw. The order matters for the report at the end too, which reads the
// score after the addition.
void SceneGameplay::onIncreaseScoreV2(int lineScore, int placeScore, const engine::Vec2& where) {
    if (isClassicMode() && m_layerUI != nullptr) {
        const long newScore = m_layerUI->increaseCurrentScore(lineScore + placeScore);
        storage::storeCurrentScore(newScore);
    }
    // Integer division turns the line score into a line count: 30 gives 3, 20 gives 2, the
    // smallest count that earns praise, and 10 gives 1, which shows nothing.
    showTextEffectClearLines(where, lineScore / 10, 0.0f);
    GameEvents::reportMoveMade(currentScore());
}

// Returns null when there is no praise or no sprite. Otherwise the text belongs to the scene and
// removes itself when its animation ends, so the returned pointer must not be kept beyond that.
engine::Sprite* SceneGameplay::showTextEffectClearLines(const engine::Vec2& where, int lines, float delay) {
    const auto praise = praiseForLines(lines);
    if (!praise) return nullptr;
    engine::Sprite* text = Util::createSprite(std::string(praise->frame), engine::Vec2::kZero);
    if (text == nullptr) return nullptr;
    text->setName(std::string(praise->frame));
    text->setScale(0.2f);
    addChild(text, kZPraise);

    engine::Vec2 position = where;
    // Half the width at scale 1, although the text starts at 0.2. In a window 1000 wide, a text
    // 400 wide has a half of 200: x = 900 is moved to 800, and x = 50 to 220.
    const float half = text->getContentSize().width / 2;
    position.x = clampPraiseX(position.x, half, engine::Director::getInstance().getWinSize().width);
    SoundManager::getInstance()->playSoundEffect(std::string(praise->sound), false, 1.0f);
    text->setPosition(position);

    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::ScaleTo::create(0.2f, 1.2f));
    steps.push_back(engine::ScaleTo::create(0.2f, 1.0f));
    steps.push_back(engine::DelayTime::create(0.35f));
    steps.push_back(engine::ScaleTo::create(0.2f, 1.2f));
    // Spawn lasts as long as its longer part, so the text is fully faded after 0.15 s and is
    // removed at 0.25 s. Without a delay the whole sequence takes 0.2 + 0.2 + 0.35 + 0.2 + 0.25 =
    // 1.2 s.
    steps.push_back(
        engine::Spawn::create(engine::ScaleTo::create(0.25f, 0.1f), engine::FadeOut::create(0.15f)));
    steps.push_back(engine::RemoveSelf::create());
    text->runAction(engine::Sequence::createWithList(steps));
    return text;
}

void SceneGameplay::showHighScoreEffect() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    engine::Sprite* banner =
        Util::createSprite("txt_newscore", origin + engine::Vec2{size.width / 2, size.height - 500});
    if (banner == nullptr) return;
    banner->setName("txt_newscore");
    banner->setScale(0.1f);
    addChild(banner, kZNewBest);
    // The banner pops in 500 units below the top, rises 60 units in 0.6 s, then grows to five
    // times its size while fading. It removes itself after 1.7 s in all, so nothing has to clean
    // it up.
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::MoveTo::create(0.6f, origin + engine::Vec2{size.width / 2, size.height - 440}),
        engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::ScaleTo::create(0.4f, 5.0f), engine::FadeOut::create(0.4f)),
        engine::RemoveSelf::create()));
}

void SceneGameplay::onTouchBeganBlock() {
    if (m_layerUI != nullptr) m_layerUI->setEnableBtns(false);
}

// Has to follow each onTouchBeganBlock, including a drag that ends without a placement; otherwise
// the pause button stays dead.
void SceneGameplay::onTouchEndBlock() {
    if (m_layerUI != nullptr) m_layerUI->setEnableBtns(true);
}

// Scores are read first, then stored, then shown. The summary reads the best back from storage, so
// the new best has to be written before any path reaches it.
void SceneGameplay::eventGameOver(engine::EventCustom*) {
    if (m_gameOver) return; // one game ends once
    m_gameOver = true;
    // The best score, the day's statistics and the leaderboard reach disk together, as one transaction
    // with the settings, so that they always agree.
    const engine::SaveWriter::Deferral deferral;
    SoundManager::getInstance()->playSoundEffectGameOver(false, 1.0f);
    // Taken before the stored score is cleared below, because without a HUD currentScore() falls
    // back to that stored value.
    const long score = currentScore();
    // Kept from before the update: the rating decision compares against the earlier best, and
    // reading it afterwards would make a record look like a tie.
    const long oldBest = storage::readBestScore();
    if (score > oldBest) storage::storeBestScore(score);
    const int coin = engine::Random::randomInt(0, 1);
    engine::Singleton<storage::StatisticData>::getInstance()->addScore(std::time(nullptr), score);
    // Counted: a launch that finds this finished game does not count it again.
    storage::storeCurrentScore(0);

    const bool askForRating =
        shouldAskForRating(score, oldBest, coin, storage::readFlag(storage::settings::kClickedRate));
    // Exactly one path starts the slide-out: the popup's listener once it is hidden, or the line
    // below when no rating is asked for or the popup does not exist. The lambda copies score
    // because it runs after this function has returned.
    if (!askForRating || !showRatePopup(score, [this, score] { slideOutThenShowGameOver(score); })) {
        slideOutThenShowGameOver(score);
    }
    if (NativeUtils::isSignedIn()) NativeUtils::submitScore(HostSettings::leaderboardIdentifier(), score);
    storage::saveProgress();
    GameEvents::reportGameOver(score);
}

// With no earlier best, 500 asks whatever the coin and clickedRate say, and 499 never does. With
// an earlier best of 800, a score of 900 asks on coin 1 if the player has not rated, while 800
// does not, since a tie is no new best.
bool SceneGameplay::shouldAskForRating(long score, long oldBest, int coin, bool clickedRate) {
    return (oldBest == 0 && score >= 500) || (coin == 1 && score > oldBest && oldBest != 0 && !clickedRate);
}

// The summary waits for the game layer's slide, while the HUD leaves alongside it with nothing
// attached. Without a game layer there is no slide to wait for, so the summary comes at once.
void SceneGameplay::slideOutThenShowGameOver(long score) {
    if (m_layerGameplay != nullptr) {
        m_layerGameplay->runAimationHide([this, score] { showGameOverPopup(score); });
    } else {
        showGameOverPopup(score);
    }
    if (m_layerUI != nullptr) m_layerUI->runAimationHide([] {});
}

void SceneGameplay::showGameOverPopup(long score) {
    const long best = storage::readBestScore();
    if (m_popupOutOfMove != nullptr) m_popupOutOfMove->prepareAndShow(this, score, best);
    // Called even when the summary popup could not be made, so whoever waits for the end of the
    // game is still told.
    if (m_onGameOverShown) m_onGameOverShown(score);
}

// Returns false when there is no popup, which tells the caller to go on by itself, because
// onHidden will then never run.
bool SceneGameplay::showRatePopup(long score, std::function<void()> onHidden) {
    if (m_popupRateNow == nullptr) return false;
    // Drops the listener of an earlier game; left in place, it would start a second slide-out with
    // that game's score.
    m_popupRateNow->clearPopupEventListener();
    m_popupRateNow->prepareAndShow(this, score);
    m_popupRateNow->addPopupEventListener([onHidden = std::move(onHidden)](BasePopup*, PopupStateType state) {
        if (state == kPopupStateHidden) onHidden();
    });
    return true;
}

// The continue offer is not in this list. While it is up, the back key therefore goes on to
// showPopupPause, where isGameInPlay turns it away.
bool SceneGameplay::isBlockingPopupVisible() const {
    for (const BasePopup* popup :
         {static_cast<const BasePopup*>(m_popupOutOfMove), static_cast<const BasePopup*>(m_popupRateNow),
          static_cast<const BasePopup*>(m_popupPause)}) {
        if (popup != nullptr && popup->isVisible()) return true;
    }
    return false;
}

void SceneGameplay::hidePausePopup() {
    if (m_popupPause != nullptr) m_popupPause->hide();
}

// The HUD button and the keys both come through here, so the check for a game in play holds for
// either.
void SceneGameplay::showPopupPause() {
    if (m_popupPause != nullptr && isGameInPlay()) m_popupPause->prepareAndShow(this, 3);
}

bool SceneGameplay::isGameInPlay() const {
    if (m_gameOver) return false;
    // The offer, or the video it led to until the game hears how it ended.
    return m_popupWatchVideo == nullptr ||
           (!m_popupWatchVideo->isVisible() && !m_popupWatchVideo->isAwaitingVideo());
}

void SceneGameplay::testOnKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    // Only the back key (code 6, which Escape shares) is handled, and the menu key (a gamepad's
    // Start) as the same switch of the pause menu.
    if (keyCode != engine::KeyCode::Back && keyCode != engine::KeyCode::Menu) return;
    // Played before the checks below, so the key clicks even when the menu stays as it is.
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // While a finger holds a block the pause menu stays shut, as the HUD's pause button does: a drop
    // made under it would change the game behind the word "PAUSE".
    const TableCom* table = m_layerGameplay != nullptr ? m_layerGameplay->getTable() : nullptr;
    // The last condition lets the key through when a popup is already showing, so a held block
    // does not stop it from closing the pause menu.
    if (table != nullptr && table->getDraggedNode() != nullptr && !isBlockingPopupVisible()) return;
    // The summary and the rating popup also lead into this branch, where they keep the pause menu
    // from opening; the hide request goes to the pause popup alone.
    if (isBlockingPopupVisible()) {
        hidePausePopup();
    } else {
        showPopupPause();
    }
}

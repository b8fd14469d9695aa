// SceneGameplay: the screen on which a classic game is played. It puts together the background, the
// classic game layer, the score HUD and the in-game popups, turns the game layer's reports into score,
// praise texts and the game-over sequence, records the finished game (best score, daily statistics,
// leaderboard) and answers the back key. Every part is its child, owned through the scene graph.
#pragma once

#include "app/SceneType.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

#include <functional>

namespace engine {
class Event;
class EventCustom;
class Node;
class Sprite;
} // namespace engine
class LayerGameplay;
class LayerGameplayUI;
class PopupOutOfMove;
class PopupPause;
class PopupRateNow;
class PopupWatchVideo;

class SceneGameplay : public engine::Scene {
public:
    static SceneGameplay* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // (Re)starts the classic game: true continues the saved game where there is one.
    void replaceGame(bool resume);
    // Slides the game layer in (then `callback`) and the HUD with it.
    void runAnimationShow(std::function<void()> callback);
    // The "new best score" banner; the HUD asks for it.
    void showHighScoreEffect();
    // Opens the pause popup while a game is in play.
    void showPopupPause();

    virtual void eventWinGame(engine::EventCustom* event);
    virtual void eventGameOver(engine::EventCustom* event);
    virtual void onIncreaseScore(int score);
    virtual void onIncreaseScoreV2(int lineScore, int placeScore, const engine::Vec2& where);
    virtual void onTouchBeganBlock();
    virtual void onTouchEndBlock();
    virtual void initBG();
    virtual void initUI();
    virtual void initGameplay();
    virtual void initPopups();
    // The praise for `lines` lines cleared at once, around `where`, after `delay` seconds.
    virtual engine::Sprite* showTextEffectClearLines(const engine::Vec2& where, int lines, float delay);
    virtual void setupEventKeyRelease();
    virtual void testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    LayerGameplay* getGameLayer() const { return m_layerGameplay; }
    LayerGameplayUI* getHud() const { return m_layerUI; }
    PopupPause* getPopupPause() const { return m_popupPause; }
    PopupOutOfMove* getPopupOutOfMove() const { return m_popupOutOfMove; }
    PopupRateNow* getPopupRateNow() const { return m_popupRateNow; }
    PopupWatchVideo* getPopupWatchVideo() const { return m_popupWatchVideo; }

    // Told the final score when the game-over summary is shown: the desktop demo and the game
    // harness end or check a game here.
    void setOnGameOverShown(std::function<void(long score)> callback) {
        m_onGameOverShown = std::move(callback);
    }
    // Whether the game of this scene has ended (reset by replaceGame).
    bool isGameOver() const { return m_gameOver; }

    // Whether a finished game asks for a rating: a first best of 500 or more always does; beating an
    // earlier best does when the coin says so and the player has not rated yet.
    static bool shouldAskForRating(long score, long oldBest, int coin, bool clickedRate);

protected:
    // The screen this scene is, as the game's events report it.
    virtual SceneType getSceneType() const { return SceneType::kSceneGameplay; }
    // The running score: the HUD's, else the stored one.
    long currentScore() const;
    void countGameLeftUnfinished();

    // The steps of the game-over sequence and of the back key that need the popups; each copes with
    // a popup whose creation failed.
    bool isBlockingPopupVisible() const;
    // Not ended, and no continue offer waiting for an answer. Only then does the pause menu open: over
    // the offer, or over a game that has ended, it would sit beneath the offer or the summary.
    bool isGameInPlay() const;
    void hidePausePopup();
    bool showRatePopup(long score, std::function<void()> onHidden);
    void showGameOverPopup(long score);
    void slideOutThenShowGameOver(long score);

    LayerGameplay* m_layerGameplay = nullptr;
    LayerGameplayUI* m_layerUI = nullptr;
    // The popups, children of this scene; a slot stays empty when its popup could not be made.
    PopupPause* m_popupPause = nullptr;
    PopupOutOfMove* m_popupOutOfMove = nullptr;
    PopupRateNow* m_popupRateNow = nullptr;
    PopupWatchVideo* m_popupWatchVideo = nullptr;

private:
    std::function<void(long)> m_onGameOverShown;
    bool m_gameOver = false;
};

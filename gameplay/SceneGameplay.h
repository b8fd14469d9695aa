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
    // Opens the pause popup, when this build has one.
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

    // Told the final score once a finished game has been recorded and the game-over screen would
    // show: the desktop demo and the game harness end or check a game here.
    void setOnGameOverShown(std::function<void(long score)> callback) {
        m_onGameOverShown = std::move(callback);
    }
    // Whether the game of this scene has ended (reset by replaceGame).
    bool isGameOver() const { return m_gameOver; }

    // Whether a finished game asks for a rating: a first best of 500 or more always does; beating an
    // earlier best does when the coin says so and the player has not rated yet.
    static bool shouldAskForRating(long score, long oldBest, int coin, bool clickedRate);

    // Seconds between the end of a game and the next one when there is no game-over popup.
    static constexpr float kNextGameDelay = 1.5f;

protected:
    // The screen this scene is, as the game's events report it.
    virtual SceneType getSceneType() const { return SceneType::kSceneGameplay; }
    // The running score: the HUD's, else the stored one.
    long currentScore() const;

    // The steps of the game-over sequence that need the popups; each does nothing (or answers false)
    // while this build has no such popup.
    bool isBlockingPopupVisible() const;
    void hidePausePopup();
    bool showRatePopup(long score, std::function<void()> onHidden);
    void showGameOverPopup(long score);
    void slideOutThenShowGameOver(long score);

    LayerGameplay* m_layerGameplay = nullptr;
    LayerGameplayUI* m_layerUI = nullptr;
    // Popup slots, filled once the popups are part of the game; until then they stay empty.
    engine::Node* m_popupPause = nullptr;
    engine::Node* m_popupOutOfMove = nullptr;
    engine::Node* m_popupRateNow = nullptr;
    engine::Node* m_popupWatchVideo = nullptr;

private:
    std::function<void(long)> m_onGameOverShown;
    bool m_gameOver = false;
};

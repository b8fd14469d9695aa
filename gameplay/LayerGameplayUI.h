// LayerGameplayUI: the score panel across the top of the gameplay screen: the current score, the best
// score beside a cup, and the pause button. It tells its scene (its parent) when the score first passes
// a positive best score and when the pause button is pressed. Everything it shows is its own child,
// owned through the scene graph.
#pragma once

#include "engine/base/Layer.h"
#include "storage/GameSettings.h"

#include <functional>

namespace engine {
class Label;
class Ref;
class Sprite;
} // namespace engine
class ButtonScaleChild;

class LayerGameplayUI : public engine::Layer {
public:
    static LayerGameplayUI* create();
    bool init() override;

    // Adds `delta` to the shown score and returns the new score. The increase that first carries the
    // score above a positive best score fires the new-best effect and its fanfare.
    long increaseCurrentScore(int delta);
    // The scores are kept within 0 .. kMaxScore.
    void setCurrentScore(long score);
    void resetCurrentScore();
    long getCurrentScore() const { return m_currentScore; }
    // The best score of the games before this one, as the panel shows it. It is not raised while the
    // score passes it: the new-best effect tells the player, and the next game's start shows the new
    // best.
    void setHighestScore(long best);
    long getHighestScore() const { return m_highestScore; }

    // Switches touches on the pause button on or off (off while a block is dragged).
    void setEnableBtns(bool enabled);

    // Slides the panel in from 400 units above its place; `callback` runs when it has arrived.
    void runAnimationShow(std::function<void()> callback);
    // Slides the panel 400 units up, out of sight; `callback` runs when it has left.
    void runAimationHide(std::function<void()> callback);

    void onPauseClick(engine::Ref* sender);

    // True for the one increase (from `oldScore` to `newScore`) that first passes a positive best.
    static bool passesBest(long best, long oldScore, long newScore);

    engine::Sprite* getPanel() const { return m_panel; }
    ButtonScaleChild* getPauseButton() const { return m_pauseButton; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Label* getBestLabel() const { return m_bestLabel; }

    // The largest score shown or recorded; it fills the score box.
    static constexpr long kMaxScore = storage::kMaxScore;
    // `score` limited to 0 .. kMaxScore.
    static long clampScore(long long score) { return storage::clampScore(score); }

    static constexpr const char* kScoreFont = "fonts/font_02-export2x.fnt";
    static constexpr float kSlideDistance = 400.0f;
    static constexpr float kSlideDuration = 0.4f;

private:
    engine::Vec2 m_homePosition;
    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_bestBox = nullptr;
    engine::Sprite* m_scoreBox = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::Label* m_bestLabel = nullptr;
    ButtonScaleChild* m_pauseButton = nullptr;
    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
    // The scores as numbers; the labels show them. Kept apart from the label texts so that a label
    // that could not be created (a missing font) cannot turn the score into 0.
    long m_currentScore = 0;
    long m_highestScore = 0;
};

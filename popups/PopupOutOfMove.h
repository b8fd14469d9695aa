// PopupOutOfMove: the game-over summary over the gameplay background, with the score and the best
// score and the buttons to replay, rate, open the leaderboard, share and (held down) look at the final
// board. It fades in and is never hidden: it leaves with its scene, when replay replaces it. Owns its
// background and everything on it through the scene graph; borrows the scene.
#pragma once

#include "engine/ui/Widget.h"
#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class Label;
class Ref;
class Sprite;
} // namespace engine
class ButtonScaleChild;
class SceneGameplay;

class PopupOutOfMove : public BasePopupShowFomBtm {
public:
    static constexpr const char* kShareTitle = "Best New Brain Puzzle 2019!";
    static constexpr const char* kShareText =
        "Supper Cool Puzzle for challenge your brain. I'm reach %s points. "
        "Can you beat my score! Enjoy now for FREE!";

    static constexpr const char* kReplayButtonName = "btn_replay";
    static constexpr const char* kLeavesName = "gameover_leaves";

    static PopupOutOfMove* create();
    bool init() override;

    // Asks the host for a full-screen advertisement, shows the summary and fills in its two scores.
    void prepareAndShow(SceneGameplay* scene, long score, long best);

    void onReplayClicked(engine::Ref* sender);
    void onRateClick(engine::Ref* sender);
    void onLeaderboardClicked(engine::Ref* sender);
    void onShareClicked(engine::Ref* sender);
    // Held down, the summary gives way to the final board; let go (or cancelled), it comes back.
    void onPreviewBtnTouched(engine::Ref* sender, engine::Widget::TouchEventType type);

    // A single fade-in, no scaling, no dimming, and no hide animation.
    ActionList animationShowPopup() override;
    ActionList animationHidePopup() override;
    void setupForFirstTimeShowPopup() override;
    float getAlphaValueDarkLayer() override { return 0.0f; }

    // The share text with `best` in the place of %s.
    static std::string shareText(long best);

    engine::Sprite* getBackground() const { return m_background; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Label* getBestLabel() const { return m_bestLabel; }
    ButtonScaleChild* getReplayButton() const { return m_replayButton; }
    ButtonScaleChild* getPreviewButton() const { return m_previewButton; }

private:
    void addTitle(engine::Sprite* background, float ratio);
    void addScores(engine::Sprite* background, float ratio);
    void addButtons(engine::Sprite* background, float ratio);
    ButtonScaleChild* addButton(engine::Node* parent, const char* image, const engine::Vec2& position,
                                void (PopupOutOfMove::*handler)(engine::Ref*));

    SceneGameplay* m_scene = nullptr;       // borrowed: the popup lives in that scene
    engine::Sprite* m_background = nullptr; // child
    engine::Label* m_scoreLabel = nullptr;  // descendant
    engine::Label* m_bestLabel = nullptr;   // descendant
    long m_score = 0;
    ButtonScaleChild* m_replayButton = nullptr;  // descendant
    ButtonScaleChild* m_previewButton = nullptr; // descendant
};

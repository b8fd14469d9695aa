// PopupRateNow: the request to rate the game that may follow a finished game. Rating marks
// "clicked_rate", starts a new game at once and opens the store page; closing just hides it. Either
// way the scene's listener goes on to the game-over summary. Owns its panel, stars, texts and buttons
// through the scene graph; borrows the scene.
#pragma once

#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class Ref;
class Sprite;
} // namespace engine
class ButtonScaleChild;
class SceneGameplay;

class PopupRateNow : public BasePopupShowFomBtm {
public:
    static constexpr const char* kCloseButtonName = "btn_rate_close";

    static PopupRateNow* create();
    bool init() override;

    // Asks the host for a full-screen advertisement, keeps `scene` and `score` and shows the request.
    void prepareAndShow(SceneGameplay* scene, long score);

    void onRateItNowClick(engine::Ref* sender);
    void onClosePopupClick(engine::Ref* sender);

    ButtonScaleChild* getRateButton() const { return m_rateButton; }
    ButtonScaleChild* getCloseButton() const { return m_closeButton; }
    engine::Sprite* getPanel() const { return m_panel; }

private:
    void addStars(engine::Sprite* panel);
    void addTextBox(engine::Sprite* panel);

    SceneGameplay* m_scene = nullptr; // borrowed: the popup lives in that scene
    long m_score = 0;
    engine::Sprite* m_panel = nullptr;         // child
    ButtonScaleChild* m_rateButton = nullptr;  // descendant
    ButtonScaleChild* m_closeButton = nullptr; // descendant
};

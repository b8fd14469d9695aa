// PopupPause: the pause menu of the gameplay scene. It switches sound effects, music and local
// notifications, shares the game, resumes, starts a new game in place, or goes home to the main menu
// with the game kept for later. Owns its panel, toggles and
// buttons through the scene graph; borrows the scene.
#pragma once

#include "engine/ui/Widget.h"
#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class Node;
class Ref;
class Sprite;
} // namespace engine
class ButtonScaleChild;
class SceneGameplay;
class ToggleButton;

class PopupPause : public BasePopupShowFomBtm {
public:
    static constexpr const char* kShareTitle = "Best New Brain Puzzle 2018!";
    static constexpr const char* kShareText =
        "Supper Cool Puzzle for challenge your brain. Enjoy now for FREE!";

    static PopupPause* create();
    bool init() override;

    // Sets the three toggles to the current settings, shows the popup and keeps `scene`. The number is
    // not used.
    void prepareAndShow(SceneGameplay* scene, int unused);

    void onHomeClick(engine::Ref* sender);
    void onResumeClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onShareClick(engine::Ref* sender);
    // The toggles act when a touch begins on them; the other phases are ignored.
    void onSoundToggleClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onMusicToggleClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onNotiToggleClick(engine::Ref* sender, engine::Widget::TouchEventType type);

    ToggleButton* getSoundToggle() const { return m_soundToggle; }
    ToggleButton* getMusicToggle() const { return m_musicToggle; }
    ToggleButton* getNotiToggle() const { return m_notiToggle; }
    ButtonScaleChild* getHomeButton() const { return m_homeButton; }
    ButtonScaleChild* getResumeButton() const { return m_resumeButton; }
    ButtonScaleChild* getReplayButton() const { return m_replayButton; }
    ButtonScaleChild* getShareButton() const { return m_shareButton; }

private:
    void addSettingsBox(engine::Sprite* panel);
    ButtonScaleChild* addRowButton(engine::Node* panel, const char* image, const engine::Vec2& position,
                                   void (PopupPause::*handler)(engine::Ref*));
    ToggleButton* addToggle(engine::Node* box, const char* image, const engine::Vec2& position,
                            void (PopupPause::*handler)(engine::Ref*, engine::Widget::TouchEventType));

    SceneGameplay* m_scene = nullptr;      // borrowed: the popup lives in that scene
    ToggleButton* m_soundToggle = nullptr; // descendants
    ToggleButton* m_musicToggle = nullptr;
    ToggleButton* m_notiToggle = nullptr;
    ButtonScaleChild* m_homeButton = nullptr;
    ButtonScaleChild* m_resumeButton = nullptr;
    ButtonScaleChild* m_replayButton = nullptr;
    ButtonScaleChild* m_shareButton = nullptr;
};

// PopupSetting: the main menu's settings: the sound-effects switch, the tutorial replay, the block
// style popup and a close button. The block style popup is made with it and shows above it. Owns its
// content, buttons and the style popup through the scene graph.
#pragma once

#include "engine/ui/Widget.h"
#include "popups/BasePopupShowFomBtm.h"

namespace engine {
class Node;
class Ref;
class Sprite;
} // namespace engine
class ButtonScaleChild;
class ToggleButton;

class PopupSetting : public BasePopupShowFomBtm {
public:
    static constexpr const char* kBlockStyleText = "Block Style";
    // Node names the tests and the bot find the controls by.
    static constexpr const char* kSoundName = "setting_sound";
    static constexpr const char* kTutorialName = "setting_tutorial";
    static constexpr const char* kBlockStyleName = "setting_block_style";
    static constexpr const char* kCloseName = "setting_close";
    // The block style popup lies above the settings.
    static constexpr int kStylePopupZOrder = 10;

    static PopupSetting* create();
    bool init() override;

    // Sets the sound switch to the current setting, then shows the popup.
    void prepareAndShow();

    // The switch acts when a touch begins on it; the other phases are ignored.
    void onSoundToggleClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onTutorialClick(engine::Ref* sender);
    void onBlockStyleClicked(engine::Ref* sender);
    void onCloseClicked(engine::Ref* sender);

    engine::Node* getContent() const { return m_content; }
    // Null when the panel's picture is missing.
    engine::Sprite* getPanel() const { return m_panel; }
    ToggleButton* getSoundToggle() const { return m_soundToggle; }
    ButtonScaleChild* getTutorialButton() const { return m_tutorialButton; }
    ButtonScaleChild* getBlockStyleButton() const { return m_blockStyleButton; }
    ButtonScaleChild* getCloseButton() const { return m_closeButton; }
    // Null while the game has no block style popup.
    BasePopup* getSelectCellPopup() const { return m_selectCellPopup; }

protected:
    PopupSetting() = default;
    friend class engine::CreateAccess;

private:
    void addSoundSwitch();

    engine::Node* m_content = nullptr; // child of this popup; the controls are its descendants
    engine::Sprite* m_panel = nullptr; // child of m_content
    ToggleButton* m_soundToggle = nullptr;
    ButtonScaleChild* m_tutorialButton = nullptr;
    ButtonScaleChild* m_blockStyleButton = nullptr;
    ButtonScaleChild* m_closeButton = nullptr;
    BasePopup* m_selectCellPopup = nullptr; // child of this popup
};

/*
 * Builds the settings popup and carries out what its controls ask for. The panel and controls hang
 * from one content node, so a single scaling fits them all to the screen; the block style popup is
 * a sibling of that node. Whether sound effects play is held by SoundManager, not here:
 * prepareAndShow() copies the flag to the switch, and a touch on the switch flips the flag. A
 * control that cannot be made is left null and the rest of the popup still works.
 */
#include "progress/PopupSetting.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "app/Util.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "host/AnalyticsCatalogue.h"
#include "host/GAManager.h"

#include <string>

namespace {

// The panel is the common one, a little larger to hold the wide block style button.
constexpr engine::Size kPanelGrowth{70.0f, 50.0f};
// The positions from here to the block style button are offsets from the content node's origin,
// with y growing upwards.
constexpr float kTitleY = 186.0f;
constexpr float kTitleScale = 1.1f;
constexpr engine::Vec2 kSoundPosition{-70.0f, 50.0f};
constexpr engine::Vec2 kTutorialPosition{70.0f, 50.0f};
constexpr engine::Vec2 kBlockStylePosition{0.0f, -90.0f};
constexpr float kSmallButtonScale = 1.2f;
constexpr float kIconScale = 0.9f;
constexpr float kBlockStyleScale = 1.2f;
constexpr float kBlockStyleTextSize = 26.0f;
// The face of "btn_empty_big" sits this far above its centre; its title goes there.
constexpr float kButtonFaceRise = 10.0f;
constexpr float kButtonTextInsetX = 24.0f;
constexpr float kButtonTextInsetY = 22.0f;
constexpr const char* kButtonFont = "fonts/font_02-export2x.fnt";
// The close button's inset from the panel's top-right corner.
constexpr float kCloseInsetX = 30.0f;
constexpr float kCloseInsetY = 40.0f;

void playClick() {
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
}

} // namespace

PopupSetting* PopupSetting::create() {
    return engine::createAndInit<PopupSetting>();
}

bool PopupSetting::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    m_content = addCentredContent();

    // Declared outside the branch because the close button's place and the final scaling use it
    // even when the panel picture is missing.
    engine::Size panelSize;
    m_panel = Util::createSprite("popup_panel");
    if (m_panel != nullptr) {
        const engine::Size own = m_panel->getContentSize();
        panelSize = {own.width + kPanelGrowth.width, own.height + kPanelGrowth.height};
        m_panel->setContentSize(panelSize);
        m_content->addChild(m_panel, 0);
    }
    if (engine::Sprite* title = Util::createSprite("txt_setting", {0.0f, kTitleY})) {
        title->setScale(kTitleScale);
        m_content->addChild(title);
    }
    addSoundSwitch();

    m_tutorialButton = Util::createButton(
        "btn_empty_small", "", "", kTutorialPosition, kSmallButtonScale,
        [this](engine::Ref* sender) { onTutorialClick(sender); }, "ic_help", kIconScale);
    if (m_tutorialButton != nullptr) {
        m_tutorialButton->setName(kTutorialName);
        m_content->addChild(m_tutorialButton);
    }

    m_blockStyleButton = Util::createButton("btn_empty_big", "", "", kBlockStylePosition, kBlockStyleScale,
                                            [this](engine::Ref* sender) { onBlockStyleClicked(sender); });
    if (m_blockStyleButton != nullptr) {
        m_blockStyleButton->setName(kBlockStyleName);
        const engine::Size face = m_blockStyleButton->getContentSize();
        // In the holder at the button's centre, shrunk to the face as the game's bitmap-font scale needs.
        if (engine::Label* title = Util::createLabel({0.0f, kButtonFaceRise}, kButtonFont, kBlockStyleText,
                                                     kBlockStyleTextSize)) {
            // The insets come off both sides: a face of 300 by 100 leaves the title 252 by 56.
            fitLabelWithin(title, {face.width - 2 * kButtonTextInsetX, face.height - 2 * kButtonTextInsetY});
            m_blockStyleButton->addScaleNode(title);
        }
        m_content->addChild(m_blockStyleButton);
    }

    float closeHalfWidth = 0.0f;
    // This sprite only supplies the picture's width and is not added to any node.
    if (engine::Sprite* measure = Util::createSprite("btn_x"))
        closeHalfWidth = measure->getContentSize().width / 2;
    // The position counts from the panel's centre: a panel of 570 by 450 and a half width of 25
    // give x = 285 - 25 - 30 = 230 and y = 225 - 40 = 185.
    m_closeButton = Util::createButton(
        "btn_x", "btn_x_click", "",
        {panelSize.width / 2 - closeHalfWidth - kCloseInsetX, panelSize.height / 2 - kCloseInsetY}, 1.0f,
        [this](engine::Ref* sender) { onCloseClicked(sender); });
    if (m_closeButton != nullptr) {
        m_closeButton->setName(kCloseName);
        m_content->addChild(m_closeButton);
    }

    // Screens narrower or shorter than the panel (tall phones) get the whole of it scaled down to fit.
    scaleToFitScreen(m_content, panelSize);

    // Added to this popup rather than to m_content, so the scaling above does not apply to it.
    m_selectCellPopup = Util::createBlockStylePopup();
    if (m_selectCellPopup != nullptr) addChild(m_selectCellPopup, kStylePopupZOrder);
    return true;
}

// The holder is a plain picture and the toggle inside it takes the touches. The scales multiply,
// so the icon appears at 1.2 * 0.9 = 1.08. Without the holder no toggle is made, which is why
// prepareAndShow() checks for null.
void PopupSetting::addSoundSwitch() {
    engine::Sprite* holder = Util::createSprite("btn_empty_small", kSoundPosition);
    if (holder == nullptr) return;
    holder->setScale(kSmallButtonScale);
    holder->setCascadeOpacityEnabled(true);
    m_content->addChild(holder);
    m_soundToggle = ToggleButton::create("ic_sound_on", "", "ic_sound_off", "");
    if (m_soundToggle == nullptr) return;
    m_soundToggle->setName(kSoundName);
    // Children of the holder are placed from its corner, not its centre, hence the halves.
    const engine::Size inside = holder->getContentSize();
    m_soundToggle->setPosition({inside.width / 2, inside.height / 2});
    m_soundToggle->setScale(kIconScale);
    m_soundToggle->setCascadeOpacityEnabled(true);
    m_soundToggle->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onSoundToggleClick(sender, type);
    });
    holder->addChild(m_soundToggle);
}

// onSoundToggleClick() changes only the manager's flag, so this is where the switch is brought in
// line with it. It happens before show(), so the popup does not open with an outdated switch.
void PopupSetting::prepareAndShow() {
    if (m_soundToggle != nullptr)
        m_soundToggle->setToggle(SoundManager::getInstance()->getCanPlaySoundEffect());
    show();
}

void PopupSetting::onSoundToggleClick(engine::Ref*, engine::Widget::TouchEventType type) {
    // One touch passes through several phases; acting on both its start and its end would flip the
    // setting twice and leave it unchanged.
    if (type != engine::Widget::TouchEventType::Began) return;
    GAManager::getInstance()->trackingUx(GAAction::Setting_Toggle_Sound);
    playClick();
    SoundManager* sound = SoundManager::getInstance();
    const bool wasOn = sound->getCanPlaySoundEffect();
    sound->setCanPlaySoundEffect(!wasOn);
    // Tests the value from before the flip: true means effects have just been turned off, so those
    // still playing are stopped too.
    if (wasOn) sound->stopAllSoundEffect();
}

void PopupSetting::onTutorialClick(engine::Ref*) {
    playClick();
    Util::replaceScene(SceneType::kSceneTutorial);
}

void PopupSetting::onBlockStyleClicked(engine::Ref*) {
    playClick();
    // The settings are not hidden, so they are still there beneath the style popup when it closes.
    if (m_selectCellPopup != nullptr) m_selectCellPopup->show();
}

void PopupSetting::onCloseClicked(engine::Ref*) {
    playClick();
    hide();
}

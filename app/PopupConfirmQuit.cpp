#include "app/PopupConfirmQuit.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "host/AnalyticsCatalogue.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"
#include "storage/UserDefaultEnc.h"

#include <string>

namespace {

constexpr engine::Size kPanelSize{570.0f, 510.0f};
constexpr float kTitleY = 160.0f;
constexpr float kScreenMargin = 12.0f;
constexpr float kTextBoxY = 35.0f;
// The text box leaves 90 units of the panel free on each side.
constexpr float kTextBoxInset = 180.0f;
constexpr float kButtonX = 93.0f;
constexpr float kButtonY = -118.0f;
constexpr float kButtonScale = 0.8f;
// The face of "btn_empty_big" sits this far above its centre; its title goes there.
constexpr float kButtonFaceRise = 10.0f;
constexpr const char* kMessageFont = "fonts/11S0BLT.TTF";
constexpr const char* kButtonFont = "fonts/font_02-export2x.fnt";
constexpr float kMessageSize = 32.0f;
constexpr float kButtonTextSize = 36.0f;
// Room kept between a button title and the edge of the button's face.
constexpr float kButtonTextInsetX = 24.0f;
constexpr float kButtonTextInsetY = 22.0f;
constexpr engine::Color3B kMessageColour{106, 57, 12};


void playClick() {
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
}

} // namespace

PopupConfirmQuit* PopupConfirmQuit::create() {
    return engine::createAndInit<PopupConfirmQuit>();
}

bool PopupConfirmQuit::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    m_content = addCentredContent();

    if (engine::Sprite* panel = Util::createSprite("popup_panel")) {
        panel->setContentSize(kPanelSize);
        m_content->addChild(panel);
        m_content->setContentSize(
            {kPanelSize.width * panel->getScaleX(), kPanelSize.height * panel->getScaleY()});
    }
    if (engine::Sprite* title = Util::createSprite("txt_quit", {0.0f, kTitleY})) m_content->addChild(title);
    if (engine::Sprite* box = Util::createSprite("box_holder_text_rate", {0.0f, kTextBoxY})) {
        box->setContentSize({kPanelSize.width - kTextBoxInset, box->getContentSize().height});
        m_content->addChild(box);
    }
    m_message = Util::createLabel({0.0f, kTextBoxY}, kMessageFont, kMessage, kMessageSize,
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (m_message != nullptr) {
        m_message->setTextColor(engine::Color4B{kMessageColour.r, kMessageColour.g, kMessageColour.b, 255});
        m_content->addChild(m_message);
    }
    m_yesButton = addTextButton("YES", kYesName, kButtonX, &PopupConfirmQuit::onOKClick);
    m_cancelButton = addTextButton("CANCEL", kCancelName, -kButtonX, &PopupConfirmQuit::onClosePopupClick);
    // Screens narrower than the panel (tall phones) get it scaled down to fit, with a margin.
    const float room = size.width - 2 * kScreenMargin;
    if (room > 0 && kPanelSize.width > room) m_content->setScale(room / kPanelSize.width);
    return true;
}

ButtonScaleChild* PopupConfirmQuit::addTextButton(const char* text, const char* name, float x,
                                                  void (PopupConfirmQuit::*onClick)(engine::Ref*)) {
    ButtonScaleChild* button =
        Util::createButton("btn_empty_big", "", "", {x, kButtonY}, kButtonScale,
                           [this, onClick](engine::Ref* sender) { (this->*onClick)(sender); });
    if (button == nullptr) return nullptr;
    button->setName(name);
    const engine::Size face = button->getContentSize();
    // In the holder at the button's centre; at the game's bitmap-font scale the text would overflow the
    // face, so it shrinks to fit it.
    if (engine::Label* title =
            Util::createLabel({0.0f, kButtonFaceRise}, kButtonFont, text, kButtonTextSize)) {
        fitLabelWithin(title, {face.width - 2 * kButtonTextInsetX, face.height - 2 * kButtonTextInsetY});
        button->addScaleNode(title);
    }
    m_content->addChild(button);
    return button;
}

void PopupConfirmQuit::prepareAndShow() {
    NativeUtils::showInHouseAd();
    show();
}

void PopupConfirmQuit::onOKClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx(GAAction::QuitPopup_Btn_Yes);
    // The settings reach the disk before the program ends, so a switch changed just before is kept.
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    playClick();
    hide();
    engine::Director::getInstance().end();
}

void PopupConfirmQuit::onClosePopupClick(engine::Ref*) {
    NativeUtils::hideInHouseAd();
    GAManager::getInstance()->trackingUx(GAAction::QuitPopup_Btn_No);
    playClick();
    hide();
}

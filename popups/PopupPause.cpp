/*
 * Builds the pause panel once in init and refreshes it at each prepareAndShow. The toggles take
 * their state from SoundManager and the host just before the popup appears, and their handlers
 * write changes straight back, so the popup keeps no copy of a setting. Buttons and toggles reach
 * their handlers through member-function pointers bound to this popup. Resume and replay end in
 * the base's hide(), home replaces the scene instead, and share leaves the popup open. The scene
 * handed to prepareAndShow is needed by replay alone.
 */
#include "popups/PopupPause.h"

#include "app/ButtonScaleChild.h"
#include "app/PromoteManager.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "app/Util.h"
#include "engine/render/Sprite.h"
#include "gameplay/SceneGameplay.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"
#include "storage/GameSettings.h"

#include <string>

namespace {

void click() {
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
}

// The panel is wider than the common one by this much; the row of three buttons needs it.
constexpr float kPanelGrowth = 70.0f;
// Home, replay and resume: one row, a little smaller than the pictures, 150 units apart.
constexpr float kRowButtonScale = 0.8f;
constexpr float kRowSpacing = 150.0f;

// Makes a sprite merely to measure it; the sprite is never added to a parent. A picture that
// cannot be created gives a zero size, and the layout built on it still works, with the centres
// nearer the box edges.
engine::Size frameSize(const std::string& name) {
    engine::Sprite* probe = Util::createSprite(name);
    return probe != nullptr ? probe->getContentSize() : engine::Size{};
}

} // namespace

PopupPause* PopupPause::create() {
    return engine::createAndInit<PopupPause>();
}

bool PopupPause::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    engine::Sprite* panel =
        Util::createSprite("popup_panel", visibleOrigin() + engine::Vec2{size.width / 2, size.height / 2});
    // Without its panel picture the popup still initialises, but empty: the toggle and button
    // pointers stay null, which is why prepareAndShow tests them.
    if (panel == nullptr) return true;
    panel->setName("popup_panel");
    // The show and hide animations fade the popup itself; the panel has to pass that opacity on,
    // or its contents would not fade with it.
    panel->setCascadeOpacityEnabled(true);
    // Wider than the common panel, so that home, replay and resume fit on one row.
    const engine::Size natural = panel->getContentSize();
    // The growth comes before any child is placed, because the title, box and row positions below
    // are worked out from the grown size.
    panel->setContentSize({natural.width + kPanelGrowth, natural.height});
    addChild(panel);
    const engine::Size& area = panel->getContentSize();
    // Screens narrower or shorter than the panel (tall phones) get it scaled down to fit.
    scaleToFitScreen(panel, area);

    if (engine::Sprite* title = Util::createSprite("txt_pause", {area.width / 2, area.height / 2 + 220}))
        panel->addChild(title);
    addSettingsBox(panel);
    // The row sits 180 below the panel's middle, with centres at -150, 0 and +150 across. At scale
    // 0.8, pictures up to 187 units wide stay clear of each other.
    const float rowY = area.height / 2 - 180;
    m_homeButton =
        addRowButton(panel, "btn_pause_home", {area.width / 2 - kRowSpacing, rowY}, &PopupPause::onHomeClick);
    m_replayButton =
        addRowButton(panel, "btn_pause_replay", {area.width / 2, rowY}, &PopupPause::onReplayClick);
    m_resumeButton = addRowButton(panel, "btn_pause_resum", {area.width / 2 + kRowSpacing, rowY},
                                  &PopupPause::onResumeClick);
    return true;
}

// The image name serves three times: as the normal picture, as the stem of the pressed one
// ("btn_pause_home" gives "btn_pause_home_click") and as the node's name. Returns null, with
// nothing added, when the button cannot be made.
ButtonScaleChild* PopupPause::addRowButton(engine::Node* panel, const char* image,
                                           const engine::Vec2& position,
                                           void (PopupPause::*handler)(engine::Ref*)) {
    const std::string normal = image;
    ButtonScaleChild* button =
        Util::createButton(normal, normal + "_click", "", position, kRowButtonScale,
                           [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (button == nullptr) return nullptr;
    button->setName(normal);
    panel->addChild(button);
    return button;
}

// Four pictures come from one stem: on, on pressed ("_click"), off ("_off") and off pressed
// ("_off_click"). The handler receives every touch phase the toggle reports and must pick the one
// it acts on.
ToggleButton* PopupPause::addToggle(engine::Node* box, const char* image, const engine::Vec2& position,
                                    void (PopupPause::*handler)(engine::Ref*,
                                                                engine::Widget::TouchEventType)) {
    const std::string on = image;
    ToggleButton* toggle = ToggleButton::create(on, on + "_click", on + "_off", on + "_off_click");
    if (toggle == nullptr) return nullptr;
    toggle->setName(on);
    toggle->setPosition(position);
    // The toggles fade with the panel like every other button.
    toggle->setCascadeOpacityEnabled(true);
    toggle->setCascadeColorEnabled(true);
    toggle->addTouchEventListener([this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) {
        (this->*handler)(sender, type);
    });
    box->addChild(toggle);
    return toggle;
}

void PopupPause::addSettingsBox(engine::Sprite* panel) {
    const engine::Size& area = panel->getContentSize();
    engine::Sprite* box = Util::createSprite("hud_rate_text", {area.width / 2, area.height / 2 + 40});
    if (box == nullptr) return;
    box->setCascadeOpacityEnabled(true);
    const engine::Size natural = box->getContentSize();
    box->setContentSize({natural.width * 0.88f, natural.height * 0.88f});
    panel->addChild(box);
    // Read after the shrink to 0.88, so the corners below are those of the box as shown. The sound
    // picture's size stands for all four controls.
    const engine::Size B = box->getContentSize();
    const engine::Size S = frameSize("btn_pause_sound");

    // Centres of a two by two grid. For a box of 400 by 200 and a picture of 80 by 80: left 70,
    // right 330, top 140, bottom 40. The lower row thus rests on the box's bottom edge, while the
    // upper one keeps 20 units from the top.
    const float left = S.width / 2 + 30;
    const float right = B.width - S.width / 2 - 30;
    const float top = B.height - S.height / 2 - 20;
    const float bottom = S.height / 2;
    m_soundToggle = addToggle(box, "btn_pause_sound", {left, top}, &PopupPause::onSoundToggleClick);
    m_musicToggle = addToggle(box, "btn_pause_music", {right, top}, &PopupPause::onMusicToggleClick);
    m_notiToggle = addToggle(box, "btn_pause_noty", {left, bottom}, &PopupPause::onNotiToggleClick);
    m_shareButton = Util::createButton("btn_pause_share", "btn_pause_share_click", "", {right, bottom}, 1.0f,
                                       [this](engine::Ref* sender) { onShareClick(sender); });
    if (m_shareButton != nullptr) {
        m_shareButton->setName("btn_pause_share");
        box->addChild(m_shareButton);
    }
}

// The popup must already be in the scene graph, since show() without a parent leaves it where it
// is. Settings are read again at each call because they may have changed since the last showing.
void PopupPause::prepareAndShow(SceneGameplay* scene, int) {
    SoundManager* sound = SoundManager::getInstance();
    if (m_soundToggle != nullptr) m_soundToggle->setToggle(sound->getCanPlaySoundEffect());
    if (m_musicToggle != nullptr) m_musicToggle->setToggle(sound->getCanPlayBackgroundMusic());
    if (m_notiToggle != nullptr) m_notiToggle->setToggle(NativeUtils::isEnableLocalNotification());
    show();
    m_scene = scene;
}

void PopupPause::onResumeClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("Pause_Btn_Resume");
    click();
    PromoteManager::getInstance()->hideInhouseAds();
    // Listeners are told kPopupStateHidden once the animation ends and are then dropped, so an
    // owner must register again for the next showing.
    hide();
}

void PopupPause::onHomeClick(engine::Ref*) {
    click();
    // No hide() here: the popup goes away with the scene it lives in.
    PromoteManager::getInstance()->hideInhouseAds();
    // The game is saved after every move and deal, so it waits as it is; the menu's play resumes it.
    Util::replaceScene(SceneType::kSceneMainMenu);
}

void PopupPause::onReplayClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("Pause_Btn_Replay");
    // The running score is taken from storage before replaceGame starts a new game. A running 1200
    // against a best of 1000 is stored as the new best; an equal score writes nothing.
    const long running = storage::readCurrentScore();
    if (running > storage::readBestScore()) storage::storeBestScore(running);
    SoundManager::getInstance()->playSoundEffect("sound/replay.mp3", false, 1.0f);
    PromoteManager::getInstance()->hideInhouseAds();
    NativeUtils::showFullScreenAd();
    if (m_scene != nullptr) m_scene->replaceGame(false);
    hide();
}

void PopupPause::onShareClick(engine::Ref*) {
    click();
    GAManager::getInstance()->trackingUx("PopupPause_Btn_Share");
    NativeUtils::showShareDialog(kShareTitle, kShareText);
}

void PopupPause::onSoundToggleClick(engine::Ref*, engine::Widget::TouchEventType type) {
    // One press brings several phases; acting on its beginning alone flips the setting once per
    // press.
    if (type != engine::Widget::TouchEventType::Began) return;
    GAManager::getInstance()->trackingUx("Pause_Toggle_Sound");
    click();
    SoundManager* sound = SoundManager::getInstance();
    const bool wasOn = sound->getCanPlaySoundEffect();
    sound->setCanPlaySoundEffect(!wasOn);
    // The click just started stops with the rest.
    if (wasOn) sound->stopAllSoundEffect();
}

void PopupPause::onMusicToggleClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::Began) return;
    GAManager::getInstance()->trackingUx("Pause_Toggle_Music");
    click();
    SoundManager* sound = SoundManager::getInstance();
    const bool wasOn = sound->getCanPlayBackgroundMusic();
    sound->setCanPlayBackgroundMusic(!wasOn);
    // Unlike effects, which are started one by one as they are needed, music has to be stopped or
    // started here for the change to be heard at once.
    if (wasOn) {
        sound->stopBackgroundMusic();
    } else {
        sound->playBackgroundMusic();
    }
}

void PopupPause::onNotiToggleClick(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::Began) return;
    GAManager::getInstance()->trackingUx("Pause_Toggle_Notification");
    click();
    // The host holds the choice, so the new value is the opposite of its current answer. A host
    // that cannot answer reads as off, and the press then asks for on, to no effect.
    NativeUtils::setEnableLocalNotification(!NativeUtils::isEnableLocalNotification());
}

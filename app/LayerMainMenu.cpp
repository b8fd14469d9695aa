/*
 * Builds the main menu and turns its button taps into game actions. init places the title and play
 * button from the visible centre, then hands the play position to initSmallButtons, which derives
 * the shelf and the row of small buttons from it. A picture that cannot be loaded leaves a gap,
 * not a failed menu. Taps come back through lambdas to the click handlers, which pass the work on
 * to the scene change, the host or the settings popup.
 */
#include "app/LayerMainMenu.h"

#include "app/ButtonScaleChild.h"
#include "app/ResolutionManager.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "core/GameMode.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "host/AnalyticsCatalogue.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"
#include "progress/PopupSetting.h"
#include "storage/GameManager.h"
#include "storage/GameSettings.h"

#include <limits>
#include <string>

namespace {

constexpr float kTitleRise = 330.0f;
constexpr float kTitleScale = 0.8f;
constexpr float kPlayBelowTitle = 380.0f;
// The row of small buttons: its distance below the play button on a 16:9 screen, the extra drop of
// the shelf beneath it, and the spacing of the buttons before the scale ratio.
constexpr float kRowBelowPlay = 310.0f;
constexpr float kShelfExtraDrop = 50.0f;
constexpr float kRowSpacing = 155.0f;

void playClick() {
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
}

} // namespace

LayerMainMenu* LayerMainMenu::create() {
    return engine::createAndInit<LayerMainMenu>();
}

bool LayerMainMenu::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::getInstance();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    const engine::Vec2 centre =
        m_visibleOrigin + engine::Vec2{m_visibleSize.width / 2, m_visibleSize.height / 2};

    // The offsets chain: the title sits 330 above the visible centre and the play button 380 below
    // the title, so 50 below the centre. Changing the title's rise therefore moves the play
    // button, shelf and row too.
    const engine::Vec2 titlePosition = centre + engine::Vec2{0.0f, kTitleRise};
    m_title = Util::createSprite("title_game", titlePosition);
    if (m_title != nullptr) {
        m_title->setScale(kTitleScale);
        addChild(m_title);
    }

    const engine::Vec2 play = titlePosition + engine::Vec2{0.0f, -kPlayBelowTitle};
    m_playButton = Util::createButton("btn_play_big", "", "", play, 1.0f,
                                      [this](engine::Ref* sender) { playClassicGameClicked(sender); });
    if (m_playButton != nullptr) {
        m_playButton->setName(kPlayName);
        addChild(m_playButton);
    }
    initSmallButtons(play);
    // If creation fails the pointer stays null, and onSettingClick then only plays its sound and
    // reports the tap.
    m_popupSetting = PopupSetting::create();
    if (m_popupSetting != nullptr) addChild(m_popupSetting);
    return true;
}

void LayerMainMenu::initSmallButtons(const engine::Vec2& play) {
    // The shelf hangs below the row; its height moves the row up on screens narrower than 16:9.
    float buttonHeight = 0.0f;
    // This sprite is only measured and never added to the layer; without the picture the height
    // stays 0 and the shelf hangs half a button higher.
    if (engine::Sprite* measure = Util::createSprite("btn_ranking"))
        buttonHeight = measure->getContentSize().height;
    float shelfHeight = 0.0f;
    const engine::Vec2 shelfPosition{play.x, play.y - 0.5f * buttonHeight - kRowBelowPlay - kShelfExtraDrop};
    if (engine::Sprite* shelf = Util::createSprite("bookshelf", shelfPosition)) {
        shelf->setContentSize({m_visibleSize.width, shelf->getContentSize().height});
        shelfHeight = shelf->getContentSize().height;
        addChild(shelf);
    }

    const float ratio = ResolutionManager::getInstance()->getScaleRatio();
    // At ratio 1 the middle term vanishes and the row lies exactly 310 below the play button. At
    // ratio 0.8 a shelf 410 high gives (410 - 310) * 0.2 * 0.5, so the row lies 10 higher; a shelf
    // lower than 310 makes the term negative.
    const float rowY = play.y + (shelfHeight - kRowBelowPlay) * (1.0f - ratio) * 0.5f - kRowBelowPlay;
    struct Entry {
        const char* picture;
        const char* name;
        float slot; // in spacings from the play button's x
        void (LayerMainMenu::*onClick)(engine::Ref*);
        ButtonScaleChild** button;
    };
    const Entry entries[] = {
        {"btn_ranking", kStatisticName, -1.5f, &LayerMainMenu::onStatisticClick, &m_statisticButton},
        {"btn_rate", kRateName, -0.5f, &LayerMainMenu::onRateClick, &m_rateButton},
        {"btn_share", kShareName, 0.5f, &LayerMainMenu::onShareClick, &m_shareButton},
        {"btn_setting", kSettingName, 1.5f, &LayerMainMenu::onSettingClick, &m_settingButton},
    };
    for (const Entry& entry : entries) {
        // The half slots centre four buttons on the play button's x: at ratio 1 the outer ones lie
        // 232.5 away, at 0.8 they lie 186 away.
        const engine::Vec2 where{play.x + entry.slot * kRowSpacing * ratio, rowY};
        // Copied to a local because the lambda outlives the entries array, which is gone once this
        // method returns.
        auto onClick = entry.onClick;
        ButtonScaleChild* button =
            Util::createButton(entry.picture, "", "", where, 1.0f,
                               [this, onClick](engine::Ref* sender) { (this->*onClick)(sender); });
        // The member behind a skipped button stays null, and the other buttons keep their own
        // slots.
        if (button == nullptr) continue;
        button->setScale(ratio);
        button->setName(entry.name);
        addChild(button);
        *entry.button = button;
    }
}

void LayerMainMenu::playClassicGameClicked(engine::Ref*) {
    GAManager::getInstance()->trackingUx(GAAction::MenuScene_Btn_Classic);
    const int before = storage::readPlayedTimes();
    // The count only grows; at the largest integer it stays there rather than wrapping negative.
    const int after = before < std::numeric_limits<int>::max() ? before + 1 : before;
    storage::storePlayedTimes(after);
    // A negative stored count is still raised and saved, but not reported: -1 becomes 0 without a
    // tracking call.
    if (before >= 0) GAManager::getInstance()->trackingPlayedTimes(after);
    playClick();
    storage::GameManager::getInstance()->setCurrentGameMode(core::kGameModeClassic);
    playClick();
    Util::replaceScene(SceneType::kSceneGameplay);
}

void LayerMainMenu::onStatisticClick(engine::Ref*) {
    playClick();
    Util::replaceScene(SceneType::kSceneStatistic);
}

void LayerMainMenu::onRateClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx(GAAction::MenuScene_Btn_Rate);
    playClick();
    NativeUtils::rateApp();
}

void LayerMainMenu::onShareClick(engine::Ref*) {
    playClick();
    GAManager::getInstance()->trackingUx(GAAction::MenuScene_Btn_Share);
    NativeUtils::showShareDialog(kShareTitle, kShareText);
}

void LayerMainMenu::onSettingClick(engine::Ref*) {
    playClick();
    GAManager::getInstance()->trackingUx(GAAction::MenuScene_Btn_Setting);
    // A popup already on screen is not prepared and shown again.
    if (m_popupSetting != nullptr && !m_popupSetting->isVisible()) m_popupSetting->prepareAndShow();
}

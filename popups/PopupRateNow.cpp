/*
 * Puts together a panel with stars, a text box, a rate button and a close button, and handles the
 * two possible answers. prepareAndShow stores the score and the scene first; both answers report
 * that score, but only rating uses the scene, to start a new game. Texts are fitted after their
 * boxes have their final size. A picture or button that cannot be created is left out, and the
 * rest is still built.
 */
#include "popups/PopupRateNow.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/SceneGameplay.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"
#include "popups/PopupFonts.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

namespace {

// Place of one star relative to the middle of the panel's top edge. Entries on the left and right
// mirror each other, with opposite signs for x and rotation.
struct StarPlace {
    engine::Vec2 position;
    float scale;
    float rotation;
};

// Five stars in an arc along the panel's top edge.
constexpr StarPlace kStars[] = {
    {{0, 0}, 0.5f, 0.0f},      {{-110, -20}, 0.4f, -20.0f}, {{-190, -60}, 0.3f, -35.0f},
    {{110, -20}, 0.4f, 20.0f}, {{190, -60}, 0.3f, 35.0f},
};

// The line breaks are set by hand; addTextBox fits the whole block into the box afterwards.
constexpr const char* kRateText = "If you like this game\nplease review our\ngame. Thank for your\nsupport!";

} // namespace

PopupRateNow* PopupRateNow::create() {
    return engine::createAndInit<PopupRateNow>();
}

bool PopupRateNow::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    m_panel =
        Util::createSprite("popup_panel", visibleOrigin() + engine::Vec2{size.width / 2, size.height / 2});
    // A popup without a panel is still valid but empty, with both button pointers null.
    if (m_panel == nullptr) return true;
    m_panel->setName("popup_panel");
    m_panel->setCascadeOpacityEnabled(true);
    addChild(m_panel);
    const engine::Size panel = m_panel->getContentSize();

    addStars(m_panel);
    addTextBox(m_panel);
    m_rateButton = Util::createButton("btn_rate_popup", "btn_rate_popup_click", "", {panel.width / 2, 120},
                                      1.0f, [this](engine::Ref* sender) { onRateItNowClick(sender); });
    if (m_rateButton != nullptr) {
        m_rateButton->setName("btn_rate_popup");
        m_panel->addChild(m_rateButton);
    }
    m_closeButton = Util::createButton("btn_x", "btn_x_click", "", {panel.width - 10, panel.height - 10},
                                       1.0f, [this](engine::Ref* sender) { onClosePopupClick(sender); });
    if (m_closeButton != nullptr) {
        m_closeButton->setName(kCloseButtonName);
        m_panel->addChild(m_closeButton);
    }
    return true;
}

void PopupRateNow::addStars(engine::Sprite* panel) {
    const engine::Size& size = panel->getContentSize();
    auto* stars = engine::Node::create();
    // Moves the origin to the top edge, so the table works for any panel size. On a panel 500
    // wide, the star at {-190, -60} lands at x 60, 60 units below the top.
    stars->setPosition(size.width / 2, size.height);
    stars->setCascadeOpacityEnabled(true);
    panel->addChild(stars);
    for (const StarPlace& place : kStars) {
        engine::Sprite* star = Util::createSprite("ic_star", place.position);
        // One missing star does not stop the others from being placed.
        if (star == nullptr) continue;
        star->setScale(place.scale);
        star->setRotation(place.rotation);
        stars->addChild(star);
    }
}

void PopupRateNow::addTextBox(engine::Sprite* panel) {
    const engine::Size& size = panel->getContentSize();
    engine::Sprite* box = Util::createSprite("hud_rate_text", {size.width / 2, size.height / 2 + 30});
    if (box == nullptr) return;
    box->setCascadeOpacityEnabled(true);
    const engine::Size natural = box->getContentSize();
    // Comes before the size is read into text, so the labels are centred and fitted in the
    // enlarged box.
    box->setContentSize({natural.width * 1.1f, natural.height * 1.1f});
    panel->addChild(box);
    const engine::Size text = box->getContentSize();

    // The title sits just above the top edge of the box, so its width is limited by the panel and
    // not by the box.
    if (engine::Label* title =
            Util::createLabel({text.width / 2, text.height + 5}, kPopupFont, "Have Fun?", 14)) {
        fitLabelWithin(title, {size.width - 2 * kPopupTextMargin, title->getContentSize().height});
        box->addChild(title);
    }
    if (engine::Label* body =
            Util::createLabel({text.width / 2, text.height / 2 + 5}, kPopupFont, kRateText, 7)) {
        // The body lies inside the box, so here both width and height are limited, less a margin
        // on each side.
        fitLabelWithin(body, {text.width - 2 * kPopupTextMargin, text.height - 2 * kPopupTextMargin});
        box->addChild(body);
    }
}

void PopupRateNow::prepareAndShow(SceneGameplay* scene, long score) {
    NativeUtils::showFullScreenAd();
    // Scene and score are in place before the popup appears, so the handlers find them on the
    // first press.
    m_scene = scene;
    m_score = score;
    show();
}

void PopupRateNow::onRateItNowClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("Rate_Btn_Rate");
    GAManager::getInstance()->trackingScoreWithEvent(m_score, "Rate_Btn_Rate", 1);
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // Stored before the new game starts and before the host is asked to open the rating.
    storage::storeFlag(storage::settings::kClickedRate, true);
    hide();
    // The game is renewed before rateApp, so the player comes back to a fresh board. Without a
    // scene this step is skipped and the rating still opens.
    if (m_scene != nullptr) m_scene->replaceGame(false);
    NativeUtils::rateApp();
}

void PopupRateNow::onClosePopupClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("Rate_Btn_Close");
    GAManager::getInstance()->trackingScoreWithEvent(m_score, "Rate_Btn_Close", 1);
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    hide();
}

/*
 * Builds the end-of-game screen in init and fills in its numbers later, in prepareAndShow. The
 * title, score panel and buttons hang below one background sprite, so hiding that sprite hides
 * them together; the leaves are attached to the popup itself. prepareAndShow also keeps the score
 * and the scene, which the button handlers read afterwards, so it has to run before a press can
 * report a real score. Pieces that could not be created stay null and are skipped.
 */
#include "popups/PopupOutOfMove.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/LayerLeaf.h"
#include "app/ResolutionManager.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/FadeIn.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/SceneGameplay.h"
#include "host/GAManager.h"
#include "host/HostSettings.h"
#include "host/NativeUtils.h"
#include "popups/PopupFonts.h"
#include "storage/GameSettings.h"

#include <string>

namespace {

// The two score labels sit 160 to each side of the cup; each keeps clear of it and of the other.
constexpr float kScoreLabelWidth = 220.0f;


} // namespace

PopupOutOfMove* PopupOutOfMove::create() {
    return engine::createAndInit<PopupOutOfMove>();
}

// A missing background still counts as success: the popup then has no title, scores or buttons,
// and their pointers stay null. Only a failure of the base class makes init fail.
bool PopupOutOfMove::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    const float ratio = ResolutionManager::getInstance()->getScaleRatio();
    m_background = Util::createSprite("bg_game.png", {size.width / 2, size.height / 2});
    if (m_background != nullptr) {
        m_background->setName("gameover_background");
        m_background->setCascadeOpacityEnabled(true);
        const engine::Size image = m_background->getContentSize();
        // Guards the division below against an image without height.
        if (image.height > 0) {
            // The image is matched to the screen height and keeps its proportions. For example, a
            // 720 x 1280 image on a screen 1600 high gets a stretch of 1.25 and becomes 900 x
            // 1600, so its sides may run past the screen.
            const float stretch = size.height / image.height;
            m_background->setContentSize({image.width * stretch, image.height * stretch});
        }
        addChild(m_background);
        // The three add methods read the background's content size to find its centre, so they
        // must come after the resize above.
        addTitle(m_background, ratio);
        addScores(m_background, ratio);
        addButtons(m_background, ratio);
    }
    if (LayerLeaf* leaves = LayerLeaf::create()) {
        // The leaves are part of the summary: they fade in with it rather than stand out at once.
        leaves->setName(kLeavesName);
        // Without cascading, the popup's fade would stop at this node and not reach the leaves
        // below it.
        leaves->setCascadeOpacityEnabled(true);
        addChild(leaves);
    }
    return true;
}

void PopupOutOfMove::addTitle(engine::Sprite* background, float ratio) {
    const engine::Size& area = background->getContentSize();
    // The offset from the centre is multiplied by ratio because the background itself is not
    // scaled; at a ratio of 0.5 the plate sits 185 units above the centre.
    engine::Sprite* plate =
        Util::createSprite("hud_gameover_title", {area.width / 2, area.height / 2 + 370 * ratio});
    if (plate == nullptr) return;
    plate->setCascadeOpacityEnabled(true);
    plate->setScale(ratio);
    background->addChild(plate);
    // The words are placed in the plate's own unscaled units. They are its child, so the plate's
    // scale applies to them too and must not be applied again.
    const engine::Size& plateSize = plate->getContentSize();
    if (engine::Sprite* words =
            Util::createSprite("txt_gameover", {plateSize.width / 2, plateSize.height / 2}))
        plate->addChild(words);
}

void PopupOutOfMove::addScores(engine::Sprite* background, float ratio) {
    const engine::Size& area = background->getContentSize();
    engine::Sprite* panel =
        Util::createSprite("hud_gameover_score", {area.width / 2, area.height / 2 + 140 * ratio});
    if (panel == nullptr) return;
    panel->setCascadeOpacityEnabled(true);
    panel->setScale(ratio);
    background->addChild(panel);
    const engine::Size& panelSize = panel->getContentSize();
    // Centre of the panel in its own units; the cup's shadow and both labels are placed from it,
    // so they move together.
    const engine::Vec2 cupAt{panelSize.width / 2, panelSize.height / 2};
    if (engine::Sprite* shadow = Util::createSprite("ic_cup_shadow", cupAt)) {
        shadow->setCascadeOpacityEnabled(true);
        panel->addChild(shadow);
        // The cup is a child of its shadow, so it is centred by the shadow's size and not by the
        // panel's.
        const engine::Size& shadowSize = shadow->getContentSize();
        if (engine::Sprite* cup = Util::createSprite("ic_cup", {shadowSize.width / 2, shadowSize.height / 2}))
            shadow->addChild(cup);
    }
    // The text here is only a start value; prepareAndShow replaces it with the caption and the
    // number on two lines.
    m_scoreLabel = Util::createLabel(cupAt + engine::Vec2{-160, 5}, kPopupFont, "SCORE", 9);
    if (m_scoreLabel != nullptr) panel->addChild(m_scoreLabel);
    m_bestLabel = Util::createLabel(cupAt + engine::Vec2{160, 5}, kPopupFont, "BEST", 9);
    if (m_bestLabel != nullptr) panel->addChild(m_bestLabel);
}

// Makes a button whose pressed picture is the image name plus "_click", so "btn_rate" needs
// "btn_rate_click" as well. The image name also becomes the node name. The callback holds a plain
// pointer to this popup, so the button must not outlive it.
ButtonScaleChild* PopupOutOfMove::addButton(engine::Node* parent, const char* image,
                                            const engine::Vec2& position,
                                            void (PopupOutOfMove::*handler)(engine::Ref*)) {
    const std::string pressed = std::string(image) + "_click";
    ButtonScaleChild* button =
        Util::createButton(image, pressed, "", position, 1.0f,
                           [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (button == nullptr) return nullptr;
    button->setName(image);
    parent->addChild(button);
    return button;
}

void PopupOutOfMove::addButtons(engine::Sprite* background, float ratio) {
    const engine::Size& area = background->getContentSize();
    // The group carries the scale, so the button positions below are in unscaled units around its
    // origin. Only the group's own offset, in background units, needs ratio.
    auto* group = engine::Node::create();
    group->setCascadeOpacityEnabled(true);
    group->setScale(ratio);
    group->setPosition(area.width / 2, area.height / 2 - 210 * ratio);
    background->addChild(group);

    const engine::Vec2 replayAt{0, 80};
    // Works out to {0, -90}: the rate button is in the middle of the lower row, with rank at x
    // 180, share at x -180, and preview 100 units further down.
    const engine::Vec2 rateAt = replayAt + engine::Vec2{0, -170};
    m_replayButton = addButton(group, "btn_play_big", replayAt, &PopupOutOfMove::onReplayClicked);
    // Replaces the name addButton took from the image, so lookups by name must use
    // kReplayButtonName and not "btn_play_big".
    if (m_replayButton != nullptr) m_replayButton->setName(kReplayButtonName);
    addButton(group, "btn_rate", rateAt, &PopupOutOfMove::onRateClick);
    addButton(group, "btn_rank", rateAt + engine::Vec2{180, 0}, &PopupOutOfMove::onLeaderboardClicked);
    addButton(group, "btn_share", rateAt + engine::Vec2{-180, 0}, &PopupOutOfMove::onShareClicked);
    // Created without a click callback, because it needs the start and the end of the touch
    // separately; the touch listener below delivers both.
    m_previewButton = Util::createButton("btn_preview", "btn_preview_click", "",
                                         rateAt + engine::Vec2{0, -100}, 0.75f, nullptr);
    if (m_previewButton != nullptr) {
        m_previewButton->setName("btn_preview");
        m_previewButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onPreviewBtnTouched(sender, type);
            });
        group->addChild(m_previewButton);
    }
}

// The fade starts from the zero opacity set in setupForFirstTimeShowPopup and reaches the children
// through cascading opacity.
BasePopup::ActionList PopupOutOfMove::animationShowPopup() {
    return {engine::FadeIn::create(0.2f)};
}

BasePopup::ActionList PopupOutOfMove::animationHidePopup() {
    return {};
}

void PopupOutOfMove::setupForFirstTimeShowPopup() {
    setCascadeOpacityEnabled(true);
    setOpacity(0);
}

void PopupOutOfMove::prepareAndShow(SceneGameplay* scene, long score, long best) {
    NativeUtils::showFullScreenAd();
    show();
    m_score = score;
    m_scene = scene;
    if (m_scoreLabel != nullptr) {
        // The text has to be set before the fit, which depends on how wide the new number is.
        m_scoreLabel->setString("SCORE\n" + std::to_string(score));
        // The label's own height is passed as the limit, so only the width can force a change.
        // Centred 160 from the cup and at most 220 wide, a label covers 50 to 270 units from the
        // cup's centre.
        fitLabelWithin(m_scoreLabel, {kScoreLabelWidth, m_scoreLabel->getContentSize().height});
    }
    if (m_bestLabel != nullptr) {
        m_bestLabel->setString("BEST\n" + std::to_string(best));
        fitLabelWithin(m_bestLabel, {kScoreLabelWidth, m_bestLabel->getContentSize().height});
    }
}

void PopupOutOfMove::onReplayClicked(engine::Ref*) {
    GAManager::getInstance()->trackingUx("OOM_Btn_Replay");
    GAManager::getInstance()->trackingScoreWithEvent(m_score, "OOM_Btn_Replay", 1);
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // Comes last because it replaces the scene this popup lives in; the score must be reported
    // before that.
    Util::replaceScene(SceneType::kSceneGameplay);
}

void PopupOutOfMove::onRateClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("OOM_Btn_Rate");
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    NativeUtils::rateApp();
}

void PopupOutOfMove::onLeaderboardClicked(engine::Ref*) {
    GAManager::getInstance()->trackingUx("OOM_Btn_Leaderboard");
    GAManager::getInstance()->trackingScoreWithEvent(m_score, "OOM_Btn_Leaderboard", 1);
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // A player who is not signed in gets the sign-in only; this handler does not go on to the
    // leaderboard, so it takes another press.
    if (NativeUtils::isSignedIn()) {
        NativeUtils::showLeaderboard(HostSettings::leaderboardIdentifier());
    } else {
        NativeUtils::signIn();
    }
}

std::string PopupOutOfMove::shareText(long best) {
    std::string text = kShareText;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(best));
    return text;
}

void PopupOutOfMove::onShareClicked(engine::Ref*) {
    GAManager::getInstance()->trackingUx("OOM_Btn_Share");
    GAManager::getInstance()->trackingScoreWithEvent(m_score, "OOM_Btn_Share", 1);
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // The best score is read from storage at the time of the press, while the event above reports
    // the score of the finished game.
    NativeUtils::showShareDialog(kShareTitle, shareText(storage::readBestScore()));
}

void PopupOutOfMove::onPreviewBtnTouched(engine::Ref*, engine::Widget::TouchEventType type) {
    switch (type) {
    case engine::Widget::TouchEventType::Began:
        // The scene plays its show animation with an empty completion callback, as nothing here
        // waits for it. Without a scene the summary is still hidden.
        if (m_scene != nullptr) m_scene->runAnimationShow([] {});
        if (m_background != nullptr) m_background->setVisible(false);
        break;
    case engine::Widget::TouchEventType::Ended:
    // A cancelled touch must restore the background just like a normal release, or the summary
    // would stay hidden.
    case engine::Widget::TouchEventType::Canceled:
        if (m_background != nullptr) m_background->setVisible(true);
        break;
    case engine::Widget::TouchEventType::Moved:
        break;
    }
}

/*
 * Lays out the score panel in init and then keeps two numbers, the running score and the best,
 * with labels that mirror them. Points arrive through increaseCurrentScore, which clamps the sum,
 * stores and shows it through setCurrentScore, and then asks passesBest whether to celebrate. The
 * new-best effect and the pause request go to the parent, found by casting getParent() to
 * SceneGameplay, so the layer has to be a direct child of that scene for either to happen. Both
 * slides start from positions derived from m_homePosition, which init records.
 */
#include "gameplay/LayerGameplayUI.h"

#include "app/ButtonScaleChild.h"
#include "app/ResolutionManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/Director.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Sequence.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/SceneGameplay.h"
#include "host/GAManager.h"

#include <string>

namespace {

// A missing sprite counts as zero-sized, so init can go on placing the other parts without
// checking each frame first.
engine::Size frameSize(engine::Sprite* sprite) {
    return sprite ? sprite->getContentSize() : engine::Size::kZero;
}

// Calling an empty std::function throws std::bad_function_call, so the check inside the lambda
// lets callers of the slides pass no callback at all.
engine::CallFunc* callOrNothing(std::function<void()> callback) {
    return engine::CallFunc::create([callback = std::move(callback)]() {
        if (callback) callback();
    });
}

} // namespace

LayerGameplayUI* LayerGameplayUI::create() {
    return engine::createAndInit<LayerGameplayUI>();
}

bool LayerGameplayUI::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::getInstance();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    const float W = m_visibleSize.width;
    const float H = m_visibleSize.height;

    m_panel = Util::createSprite("hud_score_gameplay",
                                 engine::Vec2{m_visibleOrigin.x + W / 2, m_visibleOrigin.y + H - 120});
    // The slide methods use m_panel without a null check, so init has to leave some sprite here
    // even when the frame cannot be made.
    if (m_panel == nullptr) {
        // Without its panel the HUD shows nothing, but the scores still count.
        m_panel = engine::Sprite::create();
        m_panel->setPosition(m_visibleOrigin.x + W / 2, m_visibleOrigin.y + H - 120);
    }
    m_panel->setCascadeOpacityEnabled(true);
    m_panel->setScale(ResolutionManager::getInstance()->getScaleRatio());
    // Recorded once, while the panel stands at its place. Reading the position later, in the
    // middle of a slide, would shift the panel's place for good.
    m_homePosition = m_panel->getPosition();
    const engine::Size P = frameSize(m_panel);
    addChild(m_panel);

    m_pauseButton = Util::createButton("btn_pause_new", "", "", engine::Vec2::kZero, 1.2f,
                                       [this](engine::Ref* sender) { onPauseClick(sender); });
    if (m_pauseButton != nullptr) {
        const engine::Size B = m_pauseButton->getContentSize();
        // With a panel 1000 wide and a button 100 wide, x is 1000 - 50 - 40 = 910, which leaves 40
        // units between a centred button and the panel's right edge.
        m_pauseButton->setPosition(P.width - B.width / 2 - 40, P.height / 2);
        m_pauseButton->setName("btn_pause_new");
        m_panel->addChild(m_pauseButton);
    }

    // This sprite is never added to a node; it lends its size S to the layout. Both boxes place
    // their contents by S, so the best box, though drawn from another frame, follows the score
    // box's measurements.
    engine::Sprite* measure = Util::createSprite("box_score");
    const engine::Size S = frameSize(measure);

    m_bestBox = Util::createSprite("box_bestscore", engine::Vec2{S.width / 2 + 60, P.height / 2});
    if (m_bestBox != nullptr) {
        m_bestBox->setCascadeOpacityEnabled(true);
        m_bestBox->setScale(1.2f);
        m_panel->addChild(m_bestBox);
        if (engine::Sprite* cup = Util::createSprite("ic_cup", engine::Vec2{0, S.height / 2})) {
            cup->setScale(0.5f);
            m_bestBox->addChild(cup);
        }
        m_bestLabel = Util::createLabel(engine::Vec2{S.width / 2 + 12, S.height / 2 + 5}, kScoreFont, "0", 10,
                                        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (m_bestLabel != nullptr) {
            m_bestLabel->setAnchorPoint(engine::Vec2::kAnchorMiddle);
            m_bestLabel->setName("best_label");
            m_bestBox->addChild(m_bestLabel);
        }
    }

    m_scoreBox = Util::createSprite("box_score", engine::Vec2{P.width / 2 + 55, P.height / 2});
    if (m_scoreBox != nullptr) {
        m_scoreBox->setCascadeOpacityEnabled(true);
        m_scoreBox->setScale(1.2f);
        m_panel->addChild(m_scoreBox);
        m_scoreLabel = Util::createLabel(engine::Vec2{S.width / 2, S.height / 2 + 5}, kScoreFont, "0", 10,
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (m_scoreLabel != nullptr) {
            m_scoreLabel->setAnchorPoint(engine::Vec2::kAnchorMiddle);
            m_scoreLabel->setName("score_label");
            m_scoreBox->addChild(m_scoreLabel);
        }
    }
    return true;
}

// With a best of 100, going from 95 to 105 passes it, while 105 to 110 does not, because the old
// score was already above. Landing exactly on 100 does not count, but the next increase from 100
// does. A best of 0 never fires, so a first game has no effect.
bool LayerGameplayUI::passesBest(long best, long oldScore, long newScore) {
    return best < newScore && best >= oldScore && best > 0;
}

long LayerGameplayUI::increaseCurrentScore(int delta) {
    const long oldScore = m_currentScore;
    // The sum is taken in long long, so it cannot overflow before clampScore limits it, even where
    // long has 32 bits.
    const long newScore = clampScore(static_cast<long long>(oldScore) + delta);
    setCurrentScore(newScore);
    if (passesBest(m_highestScore, oldScore, newScore)) {
        if (auto* scene = dynamic_cast<SceneGameplay*>(getParent())) scene->showHighScoreEffect();
        SoundManager::getInstance()->playSoundEffectHighScore(false, 1.0f);
    }
    return newScore;
}

// Sets the score without the new-best check, so a restored game can start above the best without
// setting off the effect.
void LayerGameplayUI::setCurrentScore(long score) {
    score = clampScore(score);
    m_currentScore = score;
    if (m_scoreLabel != nullptr) m_scoreLabel->setString(std::to_string(score));
}

void LayerGameplayUI::resetCurrentScore() {
    setCurrentScore(0);
}

void LayerGameplayUI::setHighestScore(long best) {
    m_highestScore = clampScore(best);
    if (m_bestLabel != nullptr) m_bestLabel->setString(std::to_string(m_highestScore));
}

void LayerGameplayUI::setEnableBtns(bool enabled) {
    if (m_pauseButton != nullptr) m_pauseButton->setTouchEnabled(enabled);
}

// Stopping the running actions also drops the callback of a slide still under way, since it is the
// last step of that sequence. The panel then jumps to its starting point, so repeated calls do not
// add up.
void LayerGameplayUI::runAnimationShow(std::function<void()> callback) {
    m_panel->stopAllActions();
    m_panel->setPosition(m_homePosition + engine::Vec2{0, kSlideDistance});
    m_panel->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideDuration, m_homePosition)),
        callOrNothing(std::move(callback))));
}

// The ease pulls slightly the wrong way before the panel leaves. The start is reset to the home
// position, so an interrupted entrance does not change the path.
void LayerGameplayUI::runAimationHide(std::function<void()> callback) {
    m_panel->stopAllActions();
    m_panel->setPosition(m_homePosition);
    m_panel->runAction(
        engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(
                                     kSlideDuration, m_homePosition + engine::Vec2{0, kSlideDistance})),
                                 callOrNothing(std::move(callback))));
}

// Tracking and the click sound happen on each press; whether the popup opens is left to the scene,
// which refuses while no game is in play.
void LayerGameplayUI::onPauseClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("GameScene_Btn_Pause");
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    if (auto* scene = dynamic_cast<SceneGameplay*>(getParent())) scene->showPopupPause();
}

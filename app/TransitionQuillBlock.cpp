/*
 * Plays the reveal of the incoming scene. On entering, it builds a title card, fades the
 * background and shrinks the title side by side, and lets the end of the title's sequence call
 * finish(), so the handover depends on that one action chain. The card builder is static and needs
 * only the director, which lets a caller without a transition make the same card. onEnter finds
 * the card's parts by name and onExit finds the card by tag, so names and tag must stay matched.
 */
#include "app/TransitionQuillBlock.h"

#include "app/Util.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/FadeOut.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

TransitionQuillBlock* TransitionQuillBlock::create(float duration, engine::Scene* scene,
                                                   const std::string& backgroundName,
                                                   const std::string& titleName) {
    return engine::createAndInitWith<TransitionQuillBlock>(&TransitionQuillBlock::initWithDuration, duration,
                                                           scene, backgroundName, titleName);
}

bool TransitionQuillBlock::initWithDuration(float duration, engine::Scene* scene,
                                            const std::string& backgroundName, const std::string& titleName) {
    if (!engine::TransitionScene::initWithDuration(duration, scene)) return false;
    m_backgroundName = backgroundName;
    m_titleName = titleName;
    auto& director = engine::Director::getInstance();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    return true;
}

engine::Node* TransitionQuillBlock::createTitleCard(const std::string& backgroundName,
                                                    const std::string& titleName, float titleScale) {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // In world space. With an origin of (0, 88) and a visible size of 640 × 960 this is (320,
    // 568); less the origin, the parts sit at (320, 480) inside the shield.
    const engine::Vec2 centre = origin + engine::Vec2{size.width / 2, size.height / 2};

    engine::Widget* shield = engine::Widget::create();
    // Keeps the widget at the size set below instead of one derived from its own content.
    shield->ignoreContentAdaptWithSize(false);
    shield->setAnchorPoint(engine::Vec2::kAnchorBottomLeft);
    shield->setPosition(origin);
    shield->setContentSize(size);
    // Touch handling and swallowing go together: the shield has to take a touch before it can keep
    // it from the nodes beneath.
    shield->setTouchEnabled(true);
    shield->setSwallowTouches(true);

    // The card's parts sit in the shield's space, which starts at the visible origin.
    if (engine::Sprite* background = Util::createSprite(backgroundName, centre - origin)) {
        // Stretched to the visible area whatever the picture's own size. A missing picture only
        // leaves its part out; the shield is returned either way.
        background->setContentSize(size);
        background->setName(kCardBackgroundName);
        shield->addChild(background);
    }
    if (engine::Sprite* title = Util::createSprite(titleName, centre - origin)) {
        title->setScale(titleScale);
        title->setName(kCardTitleName);
        shield->addChild(title);
    }
    return shield;
}

void TransitionQuillBlock::onEnter() {
    engine::TransitionScene::onEnter();
    engine::Node* card = createTitleCard(m_backgroundName, m_titleName, 1.0f);
    addChild(card, Util::kOverlayZOrder, Util::kOverlayTag);
    // Both effects take half the duration. For 0.6 s they end at 0.3 s and finish() follows about
    // 0.03 s later, well before the nominal duration is over.
    const float half = getDuration() * 0.5f;
    if (engine::Node* background = card->getChildByName(kCardBackgroundName)) {
        background->runAction(engine::FadeOut::create(half));
    }
    engine::Node* title = card->getChildByName(kCardTitleName);
    // Without a title picture the card itself runs the chain, with a plain delay in place of the
    // shrinking. Some node must run it, or finish() would not be called and the change of screen
    // would hang.
    engine::Node* timer = title != nullptr ? title : card;
    timer->runAction(engine::Sequence::create(
        title != nullptr ? static_cast<engine::FiniteTimeAction*>(engine::ScaleTo::create(half, 0.0f))
                         : engine::DelayTime::create(half),
        engine::DelayTime::create(0.03f), engine::CallFunc::create([this] { finish(); })));
}

void TransitionQuillBlock::onExit() {
    engine::TransitionScene::onExit();
    // No member points to the card, hence the search by tag; false asks for its removal without
    // cleaning up its actions.
    removeChildByTag(Util::kOverlayTag, false);
}

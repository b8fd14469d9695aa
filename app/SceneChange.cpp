// Util::replaceScene, the game's animated change of screen: the outgoing screen is covered by the
// title card, then TransitionQuillBlock hands over to the incoming screen beneath it. Kept apart
// from the creation helpers of Util.cpp, which the transition itself uses.
#include "app/TransitionQuillBlock.h"
#include "app/Util.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"

namespace {

// Takes the running scene back to where it was before a change of screen that could not go on.
void abandonSceneChange() {
    auto& director = engine::Director::getInstance();
    if (engine::Scene* running = director.getRunningScene()) running->removeChildByTag(Util::kOverlayTag);
    director.getEventDispatcher().setEnabled(true);
}

} // namespace

void Util::replaceScene(SceneType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > 4) return;
    auto& director = engine::Director::getInstance();
    engine::Scene* running = director.getRunningScene();
    if (running == nullptr) {
        if (engine::Scene* scene = getSceneBySceneType(type)) director.runWithScene(scene);
        return;
    }
    // A change of screen already under way is not started twice.
    if (running->getChildByTag(kOverlayTag) != nullptr) return;

    director.getEventDispatcher().setEnabled(false);
    engine::Node* card = TransitionQuillBlock::createTitleCard(kOverlayBackground, kOverlayTitle, 0.0f);
    running->addChild(card, kOverlayZOrder, kOverlayTag);

    auto handOver = engine::CallFunc::create([type] {
        engine::Scene* next = getSceneBySceneType(type);
        TransitionQuillBlock* transition =
            next != nullptr
                ? TransitionQuillBlock::create(kTransitionDuration, next, kOverlayBackground, kOverlayTitle)
                : nullptr;
        if (transition == nullptr) {
            abandonSceneChange();
            return;
        }
        engine::Director::getInstance().replaceScene(transition);
    });
    engine::Node* title = card->getChildByName(TransitionQuillBlock::kCardTitleName);
    if (title != nullptr) {
        title->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f),
                                                  engine::DelayTime::create(0.03f), handOver));
    } else {
        card->runAction(engine::Sequence::create(engine::DelayTime::create(0.33f), handOver));
    }
}

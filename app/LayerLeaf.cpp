/*
 * Places up to three leaf sprites from the visible size read once in init. A picture that cannot
 * be made is left out, and init still succeeds.
 */
#include "app/LayerLeaf.h"

#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"

LayerLeaf* LayerLeaf::create() {
    return engine::createAndInit<LayerLeaf>();
}

bool LayerLeaf::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float W = visible.width;
    const float H = visible.height;

    if (engine::Sprite* top = Util::createSprite("leaf_top.png")) {
        // Half its height below H: a sprite 100 high with H at 1136 is centred at 1086.
        top->setPosition(W / 2, H - top->getContentSize().height / 2);
        top->setScaleX(1.15f);
        addChild(top);
    }
    if (engine::Sprite* left = Util::createSprite("leaf_bot_left.png")) {
        const engine::Size s = left->getContentSize();
        left->setPosition(W / 2 - s.width / 2, s.height / 2);
        left->setScaleX(1.15f);
        addChild(left);
    }
    if (engine::Sprite* right = Util::createSprite("leaf_bot_right.png")) {
        const engine::Size s = right->getContentSize();
        // With W at 640 and a width of 300 the centre is at 470, so the leaf starts at 320, the
        // middle.
        right->setPosition(W / 2 + s.width / 2, s.height / 2);
        addChild(right);
    }
    return true;
}

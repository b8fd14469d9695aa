/*
 * Sizes the node to the director's window at init; its position places the corner, while scale and
 * rotation pivot on the middle.
 */
#include "engine/base/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
}

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

} // namespace engine

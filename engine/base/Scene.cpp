/*
 * Builds a scene node anchored at its middle, whose size is taken from the Director in init().
 */
#include "engine/base/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
}

Scene* Scene::create() {
    return createAndInit<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

} // namespace engine

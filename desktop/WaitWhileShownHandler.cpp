#include "desktop/WaitWhileShownHandler.h"

#include "engine/base/Scene.h"

namespace desktop {

bool WaitWhileShownHandler::update(engine::Scene& scene, float, const BotTouches&) {
    return findNode(scene, [this](const engine::Node& node) {
               return node.getName() == m_nodeName && node.isVisibleInTree();
           }) != nullptr;
}

} // namespace desktop

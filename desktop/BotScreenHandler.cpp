/*
 * Locates a node and the point at which to tap it; findNode tests a node before its descendants
 * and stops at the first match, so a matching parent hides a matching child.
 */
#include "desktop/BotScreenHandler.h"

#include "engine/base/Node.h"

namespace desktop {

engine::Node* findNode(engine::Node& root, const std::function<bool(const engine::Node&)>& matches) {
    for (engine::Node* child : root.getChildren()) {
        if (matches(*child)) return child;
        if (engine::Node* found = findNode(*child, matches)) return found;
    }
    return nullptr;
}

engine::Vec2 worldCentreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

} // namespace desktop

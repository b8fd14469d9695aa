/*
 * Wraps the whole subtree's visit in the renderer's borders clip when m_reachesBorders is set;
 * push and pop must stay paired around it.
 */
#include "engine/render/BordersNode.h"

#include "engine/render/Renderer.h"

namespace engine {

BordersNode* BordersNode::create() {
    return createAndInit<BordersNode>();
}

void BordersNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_reachesBorders || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    renderer.pushBordersClip();
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace engine

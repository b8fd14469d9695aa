/*
 * Draws a layer as one untextured quad over its content size. The colour given at creation is kept
 * as the node's own colour and opacity, and draw rebuilds it from the displayed values on each
 * call.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/RenderUtil.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createAndInitWith<LayerColor>(&LayerColor::initWithColor, color);
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!init()) return false; // window-sized
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    layer->setContentSize(Size{width, height});
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    const Color4B color = displayedVertexColor(*this);
    if (color.a == 0 && m_blend == BlendMode::Normal) return;
    const Vertex quad[4] = {
        {applyTransform(nodeToWorld, 0, 0), color, Vec2{0, 0}},
        {applyTransform(nodeToWorld, size.width, 0), color, Vec2{0, 0}},
        {applyTransform(nodeToWorld, 0, size.height), color, Vec2{0, 0}},
        {applyTransform(nodeToWorld, size.width, size.height), color, Vec2{0, 0}},
    };
    if (!m_reachesBorders) {
        renderer.drawQuad(nullptr, quad, m_blend);
        return;
    }
    // Lifts the letterbox clip for this one quad, while a clip pushed by an enclosing node still
    // holds. The pop must follow, or later nodes would draw over the borders.
    renderer.pushBordersClip();
    renderer.drawQuad(nullptr, quad, m_blend);
    renderer.popClip();
}

} // namespace engine

// A layer filled with one colour: the colour is the node colour and its alpha the node opacity,
// so fades and tints act on it like on any node. Owns nothing beyond its children.
#pragma once

#include "engine/base/Layer.h"
#include "engine/render/Renderer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Covers the window; the colour's alpha becomes the opacity.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create() { return create(Color4B{0, 0, 0, 0}); }

    void setBlendMode(BlendMode blend) {
        m_blend = blend;
        markGraphChanged();
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color);
    friend class CreateAccess;

private:
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace engine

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
    // Whether the layer also covers the borders beside a letterboxed design frame, where it reaches
    // them (a layer dimming the whole screen under a popup); off: it stays inside the frame, as
    // everything a node draws does.
    void setReachesBorders(bool reaches) {
        m_reachesBorders = reaches;
        markGraphChanged();
    }
    bool getReachesBorders() const { return m_reachesBorders; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color);
    friend class CreateAccess;

private:
    BlendMode m_blend = BlendMode::Normal;
    bool m_reachesBorders = false;
};

} // namespace engine

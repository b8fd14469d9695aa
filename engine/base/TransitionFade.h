// A transition through a colour: over the first half the outgoing scene fades to the colour, over
// the second half the colour fades away from the incoming scene. Input is off throughout. Retains
// both scenes through its base.
#pragma once

#include "engine/base/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    // Through black.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    bool initWithDuration(float duration, Scene* scene) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The colour laid over the scenes right now; alpha 0 at the ends, 255 at the midpoint.
    Color4B getOverlayColor() const { return {m_color, m_overlayAlpha}; }

private:
    bool initWithColor(float duration, Scene* scene, const Color3B& color);

    Color3B m_color = Color3B::kBlack;
    std::uint8_t m_overlayAlpha = 0;
};

} // namespace engine

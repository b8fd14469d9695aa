/*
 * Covers the change of scene with a coloured layer whose opacity rises and falls. onEnter builds
 * one sequence that drives m_overlayAlpha up, swaps which scene is visible, drives it down and
 * calls finish; draw paints the scenes and then the layer with the current alpha.
 */
#include "engine/base/TransitionFade.h"

#include "engine/base/ActionFloat.h"
#include "engine/base/CallFunc.h"
#include "engine/base/Sequence.h"

#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::kBlack);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAndInitWith<TransitionFade>(&TransitionFade::initWithColor, duration, scene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return TransitionScene::initWithDuration(duration, scene);
}

bool TransitionFade::initWithColor(float duration, Scene* scene, const Color3B& color) {
    m_color = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // Follows the base's onEnter, which enters the incoming scene; it stays hidden until the
    // midpoint.
    getInScene()->setVisible(false);
    m_overlayAlpha = 0;
    const float half = getDuration() / 2.0f;
    auto setAlpha = [this](float value) {
        // Clamped and rounded before the narrowing cast, so 127.5 becomes 128 and a value past 255
        // cannot wrap to a faint layer.
        m_overlayAlpha = static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
        markGraphChanged();
    };
    // The swap sits between the two halves, when the layer is opaque, so the scenes change places
    // unseen.
    runAction(Sequence::create(ActionFloat::create(half, 0.0f, 255.0f, setAlpha), CallFunc::create([this] {
                                   getOutScene()->setVisible(false);
                                   getInScene()->setVisible(true);
                               }),
                               ActionFloat::create(half, 255.0f, 0.0f, setAlpha),
                               CallFunc::create([this] { finish(); })));
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    TransitionScene::draw(renderer, nodeToWorld);
    paintOverlay(renderer, getOverlayColor());
}

} // namespace engine

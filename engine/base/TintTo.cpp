/*
 * Blends each colour channel in a straight line from the colour the target has at the start to the
 * wanted one.
 */
#include "engine/base/TintTo.h"

#include "engine/base/Node.h"

#include <cmath>

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    // Going from 200 to 100 at t = 0.25 gives 200 - 25 = 175. The clamp matters when t lies
    // outside 0 to 1, where the narrowing cast would wrap.
    const long value = std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}
} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAndInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so the blend begins from whatever earlier actions
    // left.
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    if (t >= 1.0f) {
        m_target->setColor(m_to);
        return;
    }
    m_target->setColor({mix(m_from.r, m_to.r, t), mix(m_from.g, m_to.g, t), mix(m_from.b, m_to.b, t)});
}

} // namespace engine

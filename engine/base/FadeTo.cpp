/*
 * Interpolates opacity linearly between a start read from the target and an end stored by init.
 */
#include "engine/base/FadeTo.h"

#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAndInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    // Sets the end value directly, so the fade finishes exactly on it.
    if (t >= 1.0f) {
        m_target->setOpacity(m_to);
        return;
    }
    const float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - m_from) * t;
    // From 200 to 100, t = 0.25 gives 175. The clamp stops a negative t from wrapping in the 8-bit
    // cast.
    m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

} // namespace engine

/*
 * Turns progress into a number between two ends and passes it to the callback; an empty callback
 * makes each step a no-op.
 */
#include "engine/base/ActionFloat.h"

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, StepCallback callback) {
    return createAndInit<ActionFloat>(duration, from, to, std::move(callback));
}

bool ActionFloat::init(float duration, float from, float to, StepCallback callback) {
    m_from = from;
    m_to = to;
    m_callback = std::move(callback);
    return initWithDuration(duration);
}

void ActionFloat::update(float t) {
    if (!m_callback) return;
    // From 10 to 20, t = 0.25 gives 12.5.
    m_callback(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

} // namespace engine

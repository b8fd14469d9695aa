#include "engine/base/ActionFloat.h"

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, StepCallback callback) {
    auto* action = new ActionFloat();
    action->initWithDuration(duration);
    action->m_from = from;
    action->m_to = to;
    action->m_callback = std::move(callback);
    action->autorelease();
    return action;
}

void ActionFloat::update(float t) {
    if (!m_callback) return;
    m_callback(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

} // namespace engine

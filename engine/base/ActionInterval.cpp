/*
 * Adds up frame time and turns it into progress for update: 0.5 s of a 2 s action gives 0.25.
 */
#include "engine/base/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

bool ActionInterval::isDone() const {
    return m_elapsed >= m_duration - kTimeEpsilon;
}

void ActionInterval::step(float dt) {
    m_elapsed += std::max(0.0f, dt);
    // Tested before the division, so a zero duration finishes here instead of dividing by zero.
    if (isDone()) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0)));
}

} // namespace engine

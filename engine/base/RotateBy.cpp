/*
 * Adds a share of a fixed angle to the rotation read when the action starts.
 */
#include "engine/base/RotateBy.h"

#include "engine/base/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAndInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    m_delta = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Starting at 30 with a delta of 90, t = 0.5 gives 75; progress above 1 is held at the end
    // angle.
    if (m_target) m_target->setRotation(m_start + m_delta * (t >= 1.0f ? 1.0f : t));
}

} // namespace engine

/*
 * Turns the end point into an offset once the start is known, so a rerun from elsewhere still ends
 * there.
 */
#include "engine/base/MoveTo.h"

#include "engine/base/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

void MoveTo::update(float t) {
    // The last step uses m_end itself, as start plus difference can round slightly off.
    if (m_target) m_target->setPosition(t == 1.0f ? m_end : m_start + m_delta * t);
}

} // namespace engine

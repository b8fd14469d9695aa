/*
 * Reads the start position when the action starts and derives each later position from it, so
 * rounding does not add up and changes made to the position in between are overwritten.
 */
#include "engine/base/MoveBy.h"

#include "engine/base/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(t == 1.0f ? m_start + m_delta : m_start + m_delta * t);
}

} // namespace engine

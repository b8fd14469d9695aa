/*
 * Adds a vertical arc to a straight move, working each position out from the start point and the
 * progress, so errors do not build up over frames. The start is read when the action starts, not
 * when it is created.
 */
#include "engine/base/JumpBy.h"

#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // With zero jumps the arc would vanish, so at least one is kept.
    m_jumps = std::max(1, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    if (t >= 1.0f) {
        m_target->setPosition(m_start + m_delta);
        return;
    }
    // Each hop is a parabola that starts and ends on the straight line to the end point.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The factor 4 makes the peak equal m_height: with two jumps, t = 0.25 gives hop 0.5 and lift
    // m_height.
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(m_start + Vec2{m_delta.x * t, m_delta.y * t + lift});
}

} // namespace engine

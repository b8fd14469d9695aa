/*
 * Fixes the start position and offsets when started, then places the target from them at each
 * update, so rounding does not build up between frames.
 */
#include "engine/base/BezierBy.h"

#include "engine/base/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_offsets = m_config;
}

void BezierBy::update(float t) {
    if (!m_target) return;
    if (t >= 1.0f) {
        m_target->setPosition(m_start + m_offsets.endPosition);
        return;
    }
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.375, 0.375 and 0.125; the start point's term drops out because
    // its offset is zero.
    const Vec2 p = m_offsets.controlPoint1 * (3.0f * t * u * u) +
                   m_offsets.controlPoint2 * (3.0f * t * t * u) + m_offsets.endPosition * (t * t * t);
    m_target->setPosition(m_start + p);
}

} // namespace engine

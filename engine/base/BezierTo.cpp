#include "engine/base/BezierTo.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->m_config = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    m_offsets = {m_config.controlPoint1 - m_start, m_config.controlPoint2 - m_start,
                 m_config.endPosition - m_start};
}

} // namespace engine

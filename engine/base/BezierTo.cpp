/*
 * Reuses the relative curve by turning parent coordinates into offsets at each start.
 */
#include "engine/base/BezierTo.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs m_start from the base call: start x 100 and end x 300 give offset 200.
    m_offsets = {m_config.controlPoint1 - m_start, m_config.controlPoint2 - m_start,
                 m_config.endPosition - m_start};
}

} // namespace engine

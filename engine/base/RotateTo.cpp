/*
 * Turns an absolute end angle into a start and a signed delta, which the base class then plays.
 */
#include "engine/base/RotateTo.h"

#include "engine/base/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAndInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Start from the current angle folded into (-360, 360) and take the shorter way.
    m_start = std::fmod(m_start, 360.0f);
    // From 350 to 10 the difference is -340, which becomes +20, so the turn ends at 370 rather
    // than running backwards; a difference of exactly 180 keeps its sign.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    m_delta = delta;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    if (t >= 1.0f) {
        m_target->setRotation(m_start + m_delta);
        return;
    }
    RotateBy::update(t);
}

} // namespace engine

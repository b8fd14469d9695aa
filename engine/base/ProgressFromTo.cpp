/*
 * Interpolates a percentage linearly and pushes it to the target through an interface pointer held
 * from startWithTarget until stop.
 */
#include "engine/base/ProgressFromTo.h"

#include "engine/base/Node.h"
#include "engine/base/ProgressTarget.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAndInit<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    m_from = fromPercentage;
    m_to = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null when the target lacks the interface; update then does nothing.
    m_progress = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::stop() {
    m_progress = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 gives 50; from t = 1 on, the exact end value is set, without rounding
    // or overshoot.
    if (m_progress) m_progress->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

} // namespace engine

/*
 * Reuses the base class's interpolation, fixing the end at creation and reading the start from the
 * target.
 */
#include "engine/base/ProgressTo.h"

#include "engine/base/ProgressTarget.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAndInit<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    m_to = percentage;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Needs the base call first, which sets m_progress; replaces the start value at each start.
    if (m_progress) m_from = m_progress->getPercentage();
}

} // namespace engine

#include "engine/base/ProgressTo.h"

#include "engine/base/ProgressTarget.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (m_progress) m_from = m_progress->getPercentage();
}

} // namespace engine

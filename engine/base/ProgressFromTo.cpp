#include "engine/base/ProgressFromTo.h"

#include "engine/base/Node.h"
#include "engine/base/ProgressTarget.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_progress = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::stop() {
    m_progress = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    if (m_progress) m_progress->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

} // namespace engine

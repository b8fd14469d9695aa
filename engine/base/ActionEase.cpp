/*
 * Feeds linear progress from the inherited clock through the curve and passes the result to the
 * inner action's update. The inner action's step is not called here, so its own elapsed time plays
 * no part.
 */
#include "engine/base/ActionEase.h"

#include <cassert>

namespace engine {

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float rate) {
    return createAndInit<ActionEase>(action, curve, rate);
}

bool ActionEase::init(ActionInterval* action, EaseCurve curve, float rate) {
    assert(action);
    // Balanced by the release in the destructor.
    action->retain();
    m_inner = action;
    m_curve = curve;
    m_rate = rate;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(easeValue(m_curve, t, m_rate));
}

} // namespace engine

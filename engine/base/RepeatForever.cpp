/*
 * Drives an inner interval action with frame time and restarts it whenever it is done. step()
 * first advances the inner action, then goes on only if this action still has the same target. The
 * retained inner action is released in the destructor.
 */
#include "engine/base/RepeatForever.h"

#include "engine/base/ActionInterval.h"

#include <cassert>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAndInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    assert(action);
    action->retain();
    m_inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* const target = m_target;
    if (!target) return;
    m_inner->step(dt);
    // A round shorter than a frame restarts once per frame, never in a loop.
    if (m_target != target || !m_inner->isDone()) return;
    // A round of 0.5 s that has reached 0.6 s hands about 0.1 s to the next; an inner action of
    // zero duration gets no such extra step.
    const double overshoot = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(target);
    if (overshoot > kTimeEpsilon && m_inner->getDuration() > 0.0f)
        m_inner->step(static_cast<float>(overshoot));
}

} // namespace engine

/*
 * Marks itself done, then calls update once with full progress, whatever the time step.
 */
#include "engine/base/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    m_done = true;
    update(1.0f);
}

} // namespace engine

/*
 * Sets an action's target on start and clears it on stop, without retaining it.
 */
#include "engine/base/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

} // namespace engine

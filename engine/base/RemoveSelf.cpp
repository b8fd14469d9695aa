#include "engine/base/RemoveSelf.h"

#include "engine/base/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float t) {
    (void)t;
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine

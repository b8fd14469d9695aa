/*
 * Instant action that detaches its target from the parent when update runs.
 */
#include "engine/base/RemoveSelf.h"

#include "engine/base/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAndInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float t) {
    (void)t;
    // This may drop the parent's reference, so the target is not used afterwards.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine

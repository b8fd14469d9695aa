/*
 * Each update hides the target again, whatever the progress value, and does nothing without a
 * target.
 */
#include "engine/base/Hide.h"

#include "engine/base/Node.h"

namespace engine {

Hide* Hide::create() {
    return createAndInit<Hide>();
}

void Hide::update(float t) {
    (void)t;
    if (m_target) m_target->setVisible(false);
}

} // namespace engine

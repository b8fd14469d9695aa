/*
 * Shows the target on every update, whatever the time, and skips a cleared target.
 */
#include "engine/base/Show.h"

#include "engine/base/Node.h"

namespace engine {

Show* Show::create() {
    return createAndInit<Show>();
}

void Show::update(float t) {
    (void)t;
    if (m_target) m_target->setVisible(true);
}

} // namespace engine

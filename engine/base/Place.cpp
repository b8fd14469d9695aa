/*
 * Instant action whose whole effect is one setPosition call on the target, made from update
 * whatever t is.
 */
#include "engine/base/Place.h"

#include "engine/base/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createAndInit<Place>(position);
}

bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}

void Place::update(float t) {
    (void)t;
    if (m_target) m_target->setPosition(m_position);
}

} // namespace engine

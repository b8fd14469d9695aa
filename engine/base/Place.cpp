#include "engine/base/Place.h"

#include "engine/base/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->m_position = position;
    action->autorelease();
    return action;
}

void Place::update(float t) {
    (void)t;
    if (m_target) m_target->setPosition(m_position);
}

} // namespace engine

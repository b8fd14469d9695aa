// One finger or mouse button on the screen: its id, what made it (finger or mouse), its current,
// previous and first locations in design units and how far it has strayed from the first one.
// The event dispatcher owns the touches in progress; handlers borrow them for the call.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/InputKind.h"
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

class Touch final : public Ref {
public:
    // `clickSlop`: how far (design units) a mouse may stray while its press still counts as a click.
    Touch(int id, const Vec2& location, InputKind kind = InputKind::Finger, float clickSlop = 0.0f)
        : m_id(id), m_kind(kind), m_clickSlop(clickSlop), m_start(location), m_previous(location),
          m_location(location) {}

    int getId() const { return m_id; }
    InputKind getKind() const { return m_kind; }
    bool isMouse() const { return m_kind == InputKind::Mouse; }
    // A mouse press that never strayed further than the click slop from where it began. A finger
    // never clicks: its taps keep the behaviour of a touch screen.
    bool isClick() const { return isMouse() && m_farthest <= m_clickSlop; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    // Movement since the previous event.
    Vec2 getDelta() const { return m_location - m_previous; }

    // Records a new location; the old one becomes the previous.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
        m_farthest = std::max(m_farthest, m_start.distance(location));
    }

private:
    int m_id = 0;
    InputKind m_kind = InputKind::Finger;
    float m_clickSlop = 0.0f;
    float m_farthest = 0.0f;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

} // namespace engine

// A listener that is offered each touch on its own. Began answers whether the listener claims the
// touch; only a claimed touch's moved, ended and cancelled reach it. A swallowing listener that
// claims a touch hides it from the listeners below. Owns its handler functions.
#pragma once

#include "engine/base/EventListener.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <unordered_set>

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne final : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // Whether a touch beginning at this world point would be claimed, answered without side
    // effects (the keyboard's focus asks it of every listener above a button). Unset: a touch
    // inside the node's box is claimed.
    std::function<bool(const Vec2& worldPoint)> claimsAt;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    bool hasClaimed(const Touch* touch) const { return m_claimed.count(touch) != 0; }

private:
    friend class EventDispatcher;
    bool m_swallow = false;
    std::unordered_set<const Touch*> m_claimed;
};

} // namespace engine

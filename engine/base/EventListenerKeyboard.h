// A listener for key presses and releases, registered on a node; it hears keys only while that node
// is in the running scene. Owns its handler functions.
#pragma once

#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"

#include <functional>

namespace engine {

class Event;

class EventListenerKeyboard final : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

} // namespace engine

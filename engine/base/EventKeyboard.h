// The event a keyboard listener is handed with a key: the key's code and the modifiers held with
// it. Made by the dispatcher for one dispatch; handlers only borrow it.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"

namespace engine {

class EventKeyboard final : public Event {
public:
    EventKeyboard(KeyCode code, KeyModifiers modifiers)
        : Event(Type::Keyboard), m_code(code), m_modifiers(modifiers) {}

    KeyCode getKeyCode() const { return m_code; }
    const KeyModifiers& getModifiers() const { return m_modifiers; }
    // The modifiers of `event` when it is a key's event; none otherwise (or for null).
    static KeyModifiers modifiersOf(const Event* event) {
        return event != nullptr && event->getType() == Type::Keyboard
                   ? static_cast<const EventKeyboard*>(event)->getModifiers()
                   : KeyModifiers{};
    }

private:
    KeyCode m_code = KeyCode::None;
    KeyModifiers m_modifiers;
};

} // namespace engine

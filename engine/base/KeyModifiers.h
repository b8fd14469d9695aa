// The modifier keys held with a key press (Shift+Tab steps back where Tab steps on). The platform
// reads them from its own key event; a press from a gamepad or a test comes with none.
#pragma once

namespace engine {

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const KeyModifiers&) const = default;
};

} // namespace engine

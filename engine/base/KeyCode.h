// Key codes handed to keyboard listeners. The hardware back key and Escape are the same code, 6.
// A gamepad's buttons arrive as these codes too (engine/platform/sdl/SdlGamepads.h): its d-pad as
// the arrows, A as Return, B as Back, Start as Menu, and its X / Y and shoulder buttons as
// PreviousItem / NextItem, which step through a screen's items without leaving them.
#pragma once

namespace engine {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    Return = 10,
    Space = 32,
    Digit1 = 49,
    Digit2 = 50,
    Digit3 = 51,
    LeftArrow = 100,
    RightArrow = 101,
    UpArrow = 102,
    DownArrow = 103,
    Menu = 110,
    PreviousItem = 120,
    NextItem = 121,
};

} // namespace engine

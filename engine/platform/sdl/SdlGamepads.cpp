/*
 * Turns SDL controller events into key presses and releases for one sink. handleEvent() opens and
 * closes controllers and routes buttons through keyFor() and the left stick through stickMoved();
 * both end in press() and letGo(), which keep the list of held inputs in step with what the sink
 * was told. update() walks that list to repeat held arrow keys, and timeToNextRepeat() tells the
 * owner how long it may sleep before calling it. The times passed in must come from one clock,
 * since due times are stored and compared later.
 */
#include "engine/platform/sdl/SdlGamepads.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

bool isArrow(KeyCode code) {
    return code == KeyCode::LeftArrow || code == KeyCode::RightArrow || code == KeyCode::UpArrow ||
           code == KeyCode::DownArrow;
}

// The direction the stick leans at (x, y), SDL's axes (y grows downwards): the axis leaning most,
// when it leans at least `threshold`.
KeyCode stickDirection(Sint16 x, Sint16 y, int threshold) {
    const int ax = std::abs(static_cast<int>(x));
    const int ay = std::abs(static_cast<int>(y));
    // With a threshold of 16000, (-20000, 5000) gives LeftArrow, (9000, 15000) gives None, and the
    // tie (18000, 18000) goes to the horizontal axis, RightArrow.
    if (std::max(ax, ay) < threshold) return KeyCode::None;
    if (ax >= ay) return x < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
    return y < 0 ? KeyCode::UpArrow : KeyCode::DownArrow;
}

} // namespace

SdlGamepads::SdlGamepads(KeySink sink) : m_sink(std::move(sink)) {}

SdlGamepads::~SdlGamepads() {
    m_held.clear(); // nobody listens any more: no releases are sent
    // Closing the controllers needs SDL's game controller subsystem, so the owner must destroy
    // this object before quitting it.
    m_open.clear();
}

KeyCode SdlGamepads::keyFor(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::PreviousItem;
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::NextItem;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::Menu;
    default:
        return KeyCode::None;
    }
}

bool SdlGamepads::handleEvent(const SDL_Event& event, double now) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN: {
        const KeyCode code = keyFor(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        // A button without a key still counts as handled.
        if (code != KeyCode::None) press(event.cbutton.which, event.cbutton.button, code, now);
        return true;
    }
    case SDL_CONTROLLERBUTTONUP:
        letGo(event.cbutton.which, event.cbutton.button);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        stickMoved(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                   event.caxis.value, now);
        return true;
    default:
        return false;
    }
}

void SdlGamepads::open(int deviceIndex) {
    // SDL reports the controllers connected at start as added too; each is opened once.
    const SDL_JoystickID pad = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pad < 0 || m_open.count(pad) != 0) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) m_open[pad].reset(controller);
}

void SdlGamepads::close(SDL_JoystickID pad) {
    // What it held is let go now: its releases will never come.
    std::vector<Held> released;
    // Collected first, because letGo() erases from m_held and would invalidate the iterator of
    // this loop.
    for (const Held& held : m_held)
        if (held.pad == pad) released.push_back(held);
    for (const Held& held : released)
        letGo(held.pad, held.input);
    m_sticks.erase(pad);
    m_open.erase(pad);
}

// Letting go first keeps at most one entry per controller input, and when the stick swings from
// left to up the sink gets the release of left before the press of up.
void SdlGamepads::press(SDL_JoystickID pad, int input, KeyCode code, double now) {
    letGo(pad, input);
    m_held.push_back(Held{pad, input, code, isArrow(code) ? now + kRepeatDelay : -1.0});
    m_sink(code, true);
}

void SdlGamepads::letGo(SDL_JoystickID pad, int input) {
    const auto found = std::find_if(m_held.begin(), m_held.end(),
                                    [&](const Held& held) { return held.pad == pad && held.input == input; });
    if (found == m_held.end()) return;
    const KeyCode code = found->code;
    // Erased before the sink is called, so a sink that calls back into this object finds the key
    // already gone; an input that is not held sends nothing.
    m_held.erase(found);
    m_sink(code, false);
}

void SdlGamepads::stickMoved(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value, double now) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // An event carries one axis, so the other is remembered here; a controller without an entry
    // starts at (0, 0).
    auto& [x, y] = m_sticks[pad];
    (axis == SDL_CONTROLLER_AXIS_LEFTX ? x : y) = value;
    const auto held = std::find_if(m_held.begin(), m_held.end(),
                                   [&](const Held& h) { return h.pad == pad && h.input == kStickInput; });
    const KeyCode was = held != m_held.end() ? held->code : KeyCode::None;
    // A direction held stays held until the stick comes back inside the smaller dead zone.
    KeyCode direction = stickDirection(x, y, kStickPress);
    // With left held at x = -20000, coming back to -12000 fails the press threshold but passes the
    // release one, so left stays; at -9000 both give None and it is let go.
    if (direction == KeyCode::None && was != KeyCode::None &&
        stickDirection(x, y, kStickRelease) != KeyCode::None)
        direction = was;
    if (direction == was) return;
    if (direction == KeyCode::None)
        letGo(pad, kStickInput);
    else
        press(pad, kStickInput, direction, now);
}

void SdlGamepads::update(double now) {
    // A snapshot of the due keys: the sink may open a screen that lets go of everything.
    std::vector<KeyCode> due;
    for (Held& held : m_held) {
        if (held.nextRepeat < 0.0 || now < held.nextRepeat) continue;
        held.nextRepeat += kRepeatInterval;
        // A key pressed at 10.0 is due at 10.4, then 10.52. If the first look comes at 11.0, 10.52
        // is already past, so one repeat is sent and the next is due at 11.12.
        if (held.nextRepeat <= now) held.nextRepeat = now + kRepeatInterval; // after a stall: no burst
        due.push_back(held.code);
    }
    for (KeyCode code : due)
        m_sink(code, true);
}

double SdlGamepads::timeToNextRepeat(double now) const {
    double next = -1.0;
    for (const Held& held : m_held)
        if (held.nextRepeat >= 0.0) next = next < 0.0 ? held.nextRepeat : std::min(next, held.nextRepeat);
    return next < 0.0 ? -1.0 : std::max(0.0, next - now);
}

// Takes the front entry anew each time because letGo() erases it and the sink may change the list
// as well.
void SdlGamepads::releaseAll() {
    while (!m_held.empty())
        letGo(m_held.front().pad, m_held.front().input);
    m_sticks.clear();
}

} // namespace engine

// SdlGamepads: the game controllers plugged in, read through SDL's game controller API and handed
// on as keys, so every screen that plays from the keyboard plays from a gamepad too. The d-pad and
// the left stick are the arrow keys (held, they repeat after a short delay, as a held key does), A
// is Return, B the back key, X and the left shoulder PreviousItem, Y and the right shoulder
// NextItem, and Start the menu key. Controllers may come and go while the game runs: one plugged
// in is opened, one pulled out lets go of what it held. Owns the controllers it opened; the key
// sink is the caller's.
#pragma once

#include "engine/base/KeyCode.h"

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class SdlGamepads final {
public:
    // Where a key goes: pressed (down, and again for each repeat) or let go.
    using KeySink = std::function<void(KeyCode code, bool down)>;

    // How far the left stick must lean to press a direction, and how far back it must come to
    // let go of it (a dead zone with hysteresis, so a stick held near the edge does not flicker).
    static constexpr Sint16 kStickPress = 16000;
    static constexpr Sint16 kStickRelease = 10000;
    // A held direction repeats after this delay, then at this interval (seconds).
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;

    explicit SdlGamepads(KeySink sink);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // The key a controller button stands for; None for the buttons the game leaves alone.
    static KeyCode keyFor(SDL_GameControllerButton button);

    // Handles one of SDL's controller events (added, removed, button, axis) at `now` seconds;
    // false when `event` is not one of them.
    bool handleEvent(const SDL_Event& event, double now);
    // Repeats the held directions that are due at `now`.
    void update(double now);
    // Seconds from `now` until the next repeat, or -1 while no direction is held.
    double timeToNextRepeat(double now) const;
    // Lets go of everything held (the window lost the focus, so the releases would not come).
    void releaseAll();
    std::size_t getOpenCount() const { return m_open.size(); }

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    // A press in progress: which controller, which of its inputs (a button, or the stick), the key.
    struct Held {
        SDL_JoystickID pad = -1;
        int input = 0;
        KeyCode code = KeyCode::None;
        double nextRepeat = -1.0; // -1: does not repeat
    };
    static constexpr int kStickInput = -1;

    void open(int deviceIndex);
    void close(SDL_JoystickID pad);
    void press(SDL_JoystickID pad, int input, KeyCode code, double now);
    void letGo(SDL_JoystickID pad, int input);
    void stickMoved(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value, double now);

    KeySink m_sink;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> m_open;
    std::map<SDL_JoystickID, std::pair<Sint16, Sint16>> m_sticks; // left stick x, y
    std::vector<Held> m_held;
};

} // namespace engine

// WindowLossWatch: notices that the window system took the game's window away from under it
// (xdotool windowclose, a window manager gone wrong), so that the window loop can end as a quit would:
// the game saved, the data directory's lock let go, exit code 0. Xlib's default answer to the requests
// that then fail on the window is to end the process at once with exit(1); and a game that sits idle
// makes no request at all, so it would run on with no window. The watch hears the window's
// DestroyNotify, and answers the failed requests on a window it knows to be gone by ignoring them.
// Only the X11 video driver has this; elsewhere the watch does nothing. One watch at a time; it
// borrows the window, and must outlive the platform that owns it: the errors of the window's own
// clean-up come as late as the display's closing.
#pragma once

#include <SDL2/SDL.h>

namespace desktop {

class WindowLossWatch final {
public:
    // Made before the window system is opened: SDL keeps the error handler it finds then and puts it
    // back before it closes the display.
    WindowLossWatch();
    ~WindowLossWatch();
    // Watches `window` from now on.
    void watch(SDL_Window* window);
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    // True once the window is gone.
    bool isWindowLost() const;

private:
    bool m_watching = false; // the event filter is in place
};

} // namespace desktop

#include "desktop/WindowLossWatch.h"

#include <SDL2/SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace desktop {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's handlers take no user data: the watched window lives here.
std::atomic<unsigned long> s_window{0};
std::atomic<bool> s_lost{false};
int (*s_previousHandler)(Display*, XErrorEvent*) = nullptr;
bool s_handlerInstalled = false;
SDL_EventFilter s_previousFilter = nullptr;
void* s_previousFilterData = nullptr;

// A request that failed on the window (BadWindow, BadDrawable, GLXBadDrawable: the window is gone) is
// the news that it is gone, not a reason to end the process; once it is gone, whatever fails on the way
// out (the renderer's and the window's own clean-up) is ignored too. Everything else goes to the
// handler before, as it would have.
int onXError(Display* display, XErrorEvent* error) {
    const unsigned long window = s_window.load();
    if (window != 0 && error->resourceid == window) s_lost = true;
    if (s_lost) return 0;
    return s_previousHandler != nullptr ? s_previousHandler(display, error) : 0;
}

// Raw window-system events arrive here only to be looked at: the window's DestroyNotify goes on to
// wake the loop, the rest are dropped so that they cost the loop nothing.
int filterEvent(void* data, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT)
        return s_previousFilter != nullptr ? s_previousFilter(s_previousFilterData, event) : 1;
    (void)data;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = message->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != s_window.load()) return 0;
    s_lost = true;
    return 1;
}

#endif

} // namespace

WindowLossWatch::WindowLossWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Installed once for the process and left in place.
    if (!s_handlerInstalled) {
        s_previousHandler = XSetErrorHandler(&onXError);
        s_handlerInstalled = true;
    }
    s_lost = false;
    s_window = 0;
#endif
}

void WindowLossWatch::watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    s_window = info.info.x11.window;
    SDL_GetEventFilter(&s_previousFilter, &s_previousFilterData);
    SDL_SetEventFilter(&filterEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    m_watching = true;
#else
    (void)window;
#endif
}

WindowLossWatch::~WindowLossWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The window is closed by now; its errors are over.
    s_window = 0;
    s_lost = false;
    if (!m_watching) return;
    SDL_SetEventFilter(s_previousFilter, s_previousFilterData);
    s_previousFilter = nullptr;
    s_previousFilterData = nullptr;
#endif
}

bool WindowLossWatch::isWindowLost() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    return s_lost.load();
#else
    return false;
#endif
}

} // namespace desktop

/*
 * Runs the game in an SDL window: open() starts SDL and makes the window and renderer, launch()
 * lets the application set itself up and fixes the design frame, then run() repeats runOnce()
 * until the game quits. A pass of runOnce() works out how long it may sleep, waits for an event,
 * steps the clock, hands input to the Director's dispatcher in design coordinates, and draws if
 * something changed. The viewport found by letterbox() is shared by drawing and by the pointer
 * conversions, so both must follow a resize together. Mouse state is kept apart from SDL's own,
 * because a release can go missing while the window is away.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"
#include "engine/base/MainThreadTasks.h"
#include "engine/base/Node.h"
#include "engine/platform/FrameLog.h"
#include "engine/platform/FrameStep.h"
#include "engine/render/TexturePreload.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Longest step a frame may take, so a stall does not make animations jump.
constexpr double kMaxFrameStep = 0.1;
// How often an idle window looks whether a picture made ready ahead has finished decoding.
constexpr double kPreloadPollSeconds = 0.004;

// The counts are unsigned, so `from` must not be later than `to`, or the difference wraps to a
// huge number. At 1,000,000 counts a second, 16,000 counts are 0.016 s.
double secondsBetween(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Looking at the mark consumes it, so it is set again for whoever consumes it next.
bool peekGraphChanged() {
    const bool changed = Node::consumeGraphChanged();
    if (changed) Node::markGraphChanged();
    return changed;
}

// Whether SDL_VIDEODRIVER (a driver name or a comma-separated list) names `driver`.
bool videoDriverRequested(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (hint == nullptr || driver == nullptr) return false;
    const std::string wanted(hint);
    std::size_t start = 0;
    while (start <= wanted.size()) {
        // For "x11,dummy" the first name ends at 3; the second search finds no comma, so the end
        // is clamped to the length, 9, and start becomes 10, which ends the loop.
        const std::size_t end = std::min(wanted.find(',', start), wanted.size());
        if (SDL_strcasecmp(wanted.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Several physical keys fold into one code, so the game sees one Back for Escape, Backspace and
// Android's back button. Keys not listed give None, which handleEvent() drops.
KeyCode toKeyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_1:
    case SDLK_KP_1:
        return KeyCode::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
        return KeyCode::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
        return KeyCode::Digit3;

    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::Menu;
    default:
        return KeyCode::None;
    }
}

// The KMOD masks cover the left and right keys together, so either one sets its flag.
KeyModifiers toModifiers(Uint16 mod) {
    return KeyModifiers{
        .shift = (mod & KMOD_SHIFT) != 0, .control = (mod & KMOD_CTRL) != 0, .alt = (mod & KMOD_ALT) != 0};
}

// The clock for everything handed to m_gamepads: key repeats are stored as times on it, so mixing
// it with the performance counter would make them fire at the wrong moment.
double secondsNow() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// Held arrow keys repeat (they step something along); every other key acts once per press.
bool isArrow(KeyCode code) {
    return code == KeyCode::LeftArrow || code == KeyCode::RightArrow || code == KeyCode::UpArrow ||
           code == KeyCode::DownArrow;
}

} // namespace

// The callbacks hold a reference to `app`, so it must outlive the platform that runs them. The
// context attributes are set before the application launches, and its answer becomes the answer of
// launch(). No fullscreenChanged is set here, which is why that one is tested before use.
SdlPlatform::Callbacks SdlPlatform::callbacksFor(Application& app) {
    Callbacks callbacks;
    callbacks.launched = [&app] {
        app.initGLContextAttrs();
        return app.applicationDidFinishLaunching();
    };
    callbacks.didEnterBackground = [&app] { app.applicationDidEnterBackground(); };
    callbacks.willEnterForeground = [&app] { app.applicationWillEnterForeground(); };
    return callbacks;
}

SdlPlatform::SdlPlatform() : SdlPlatform(Config{}) {}

SdlPlatform::SdlPlatform(Config config) : m_config(std::move(config)) {}

// The order matters: controllers close while their subsystem still runs, the backdrop texture goes
// before the renderer it belongs to, and the renderer before its window. The wake-up is taken back
// before SDL's events are shut down. This also cleans up after an open() that failed halfway,
// since the two flags tell which subsystems were started.
SdlPlatform::~SdlPlatform() {
    m_gamepads.reset();
    if (m_gamepadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_renderer) m_renderer->setBackdrop(nullptr);
    m_backdrop.reset();
    m_renderer.reset();
    m_window.reset();
    if (m_sdlStarted) {
        main_thread::setWakeUp(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Four fifths of the display's height in a 9:16 portrait shape: 1080 gives 486 by 864. The height
// is at least 320, which makes the narrowest window 180 wide.
void SdlPlatform::defaultWindowSize(int displayHeight, int& width, int& height) {
    height = std::max(320, static_cast<int>(std::lround(displayHeight * 0.8)));
    width = static_cast<int>(std::lround(height * 9.0 / 16.0));
}

// The smaller of the two scales lets the whole design fit, and the rest is split evenly into
// borders. A 720 by 1280 design in a 1920 by 1080 output scales by 0.84375, giving 608 by 1080 at
// x = 656. Without a usable design or output size the whole output is returned, negative sizes
// taken as 0.
SDL_Rect SdlPlatform::letterbox(const Size& design, int outputWidth, int outputHeight) {
    if (design.width <= 0 || design.height <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return SDL_Rect{0, 0, std::max(0, outputWidth), std::max(0, outputHeight)};
    const double scale = std::min(outputWidth / static_cast<double>(design.width),
                                  outputHeight / static_cast<double>(design.height));
    // Rounding up must not make the picture larger than the output, which would turn the offset
    // negative.
    const int w = std::min(outputWidth, static_cast<int>(std::lround(design.width * scale)));
    const int h = std::min(outputHeight, static_cast<int>(std::lround(design.height * scale)));
    return SDL_Rect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// Cuts the output down to the allowed range of width over height. 1920 by 1080 has an aspect of
// about 1.78; with a maximum of 1.5 the width shrinks to 1620, while a minimum above the aspect
// shrinks the height instead. A limit of 0 or less is not applied.
Size SdlPlatform::frameWithin(int outputWidth, int outputHeight, float minAspect, float maxAspect) {
    Size frame{static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    if (outputWidth <= 0 || outputHeight <= 0) return frame;
    const float aspect = frame.width / frame.height;
    if (maxAspect > 0.0f && aspect > maxAspect)
        frame.width = std::floor(frame.height * maxAspect);
    else if (minAspect > 0.0f && aspect < minAspect)
        frame.height = std::floor(frame.width / minAspect);
    return frame;
}

bool SdlPlatform::isInvisibleVideoDriver(const char* driver) {
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Must succeed before launch(). On failure m_error holds the reason, and m_displayMissing tells a
// missing display or window from a renderer that would not start. What was already set up stays
// for the destructor to release.
bool SdlPlatform::open() {
    // One input path: a touch never also arrives as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // No pointer grab while a button is held: the window system's own implicit grab already
    // delivers the release, and a grab would outlive a lost focus on some window managers.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // With the software renderer, show its pixels directly instead of through a second GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_displayMissing = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = SDL_GetError();
        m_displayMissing = true;
        return false;
    }
    m_sdlStarted = true;
    // Work handed to the main thread from another one ends a wait for input, as any event does.
    main_thread::setWakeUp([] {
        // May be called from another thread when events are not running, hence the check. The user
        // event has no case in handleEvent(); its one effect is to end the wait in runOnce().
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    // SDL can fall back to a driver that shows nothing, and the game would then run unseen. That
    // counts as failure when a display is required, unless SDL_VIDEODRIVER named that driver, as
    // with SDL_VIDEODRIVER=dummy.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        m_config.requireDisplay && isInvisibleVideoDriver(driver) && !videoDriverRequested(driver)) {
        m_error = std::string("no display; SDL fell back to its ") + driver + " video driver";
        m_displayMissing = true;
        return false;
    }
    int width = m_config.width;
    int height = m_config.height;
    // One missing dimension replaces both, so the default keeps its shape. If the display's usable
    // area is unknown, a height of 1080 is assumed.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        const int displayHeight =
            SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 ? usable.h : 1080;
        defaultWindowSize(displayHeight, width, height);
    }
    // A title the Director already has wins over the configured one; launch() sets it again in
    // case the application changed it.
    const std::string& title = Director::getInstance().getWindowTitle().empty()
                                   ? m_config.title
                                   : Director::getInstance().getWindowTitle();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (m_config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags));
    if (!m_window) {
        m_error = SDL_GetError();
        m_displayMissing = true;
        return false;
    }
    m_renderer = std::make_unique<SdlWindowRenderer>(m_window.get());
    if (!m_renderer->isValid()) {
        // Read before the renderer is torn down, since further SDL calls may replace the error
        // text.
        m_error = SDL_GetError();
        m_renderer.reset();
        return false;
    }
    // After the renderer: an OpenGL renderer makes SDL recreate the window, which forgets the
    // size limits it had told the window manager.
    SDL_SetWindowMinimumSize(m_window.get(), std::max(1, m_config.minWidth), std::max(1, m_config.minHeight));
    return true;
}

// The order is fixed: the application needs the frame size to set up its design resolution, and
// the design size and viewport can be read back only after its launched callback has run.
bool SdlPlatform::launch(Callbacks callbacks) {
    if (!m_renderer) return false;
    m_callbacks = std::move(callbacks);
    Director& director = Director::getInstance();
    int outputW = 0;
    int outputH = 0;
    m_renderer->getOutputSize(outputW, outputH);
    const Size frame = frameWithin(outputW, outputH, m_config.minAspect, m_config.maxAspect);
    director.setFrameSize(frame.width, frame.height);
    // A refusal leaves m_launched false, so runOnce() returns false at once.
    if (m_callbacks.launched && !m_callbacks.launched()) return false;
    m_launched = true;
    startGamepads();
    if (!director.getWindowTitle().empty())
        SDL_SetWindowTitle(m_window.get(), director.getWindowTitle().c_str());
    // The policy was applied to the window as it is now; later resizes keep this design frame.
    m_designSize = director.getWinSize();
    // No design size was set: one unit is then one output pixel.
    if (m_designSize.width <= 0 || m_designSize.height <= 0)
        m_designSize = Size{static_cast<float>(outputW), static_cast<float>(outputH)};
    const Rect& viewport = director.getViewportInPixels();
    // The Director's viewport fits only if its frame was the whole output. When frameWithin() cut
    // the frame down, the design is centred in the real output instead.
    if (viewport.size.width > 0 && viewport.size.height > 0 && frame.width == static_cast<float>(outputW) &&
        frame.height == static_cast<float>(outputH)) {
        m_viewport = SDL_Rect{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                              static_cast<int>(std::lround(viewport.size.width)),
                              static_cast<int>(std::lround(viewport.size.height))};
    } else {
        m_viewport = letterbox(m_designSize, outputW, outputH);
    }
    // The design frame maps onto the viewport at one uniform scale (its height).
    const float ppu = static_cast<float>(m_viewport.h) / m_designSize.height;
    // The width comes from the design width at the height's scale, not from m_viewport.w, which
    // keeps both axes at one scale even where the viewport is cropped or rounded.
    m_renderer->setViewport(m_designSize, m_viewport.x, m_viewport.y,
                            static_cast<int>(std::lround(m_designSize.width * ppu)), m_viewport.h);
    updateClickSlop();
    // Time spent launching must not count towards the first step.
    m_lastStep = SDL_GetPerformanceCounter();
    m_needsDraw = true;
    return true;
}

// A resize changes the scale and the borders but leaves m_designSize alone, so the game's layout
// stays. Before launch there is no design size to fit, so nothing happens.
void SdlPlatform::updateViewport() {
    if (!m_renderer || !m_launched) return;
    int outputW = 0;
    int outputH = 0;
    m_renderer->getOutputSize(outputW, outputH);
    m_viewport = letterbox(m_designSize, outputW, outputH);
    m_renderer->setViewport(m_designSize, m_viewport.x, m_viewport.y, m_viewport.w, m_viewport.h);
    updateClickSlop();
    m_needsDraw = true;
}

// Turns a distance in window points into design units, so that the same hand movement counts as a
// click at any scale. With a window 400 points wide on 800 pixels and 0.5 pixels per unit, one
// point is 2 pixels and so 4 units. It has to run again whenever the viewport changes.
void SdlPlatform::updateClickSlop() {
    if (!m_renderer || !m_window) return;
    int windowW = 0;
    int windowH = 0;
    int outputW = 0;
    int outputH = 0;
    SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    m_renderer->getOutputSize(outputW, outputH);
    const float pixelsPerPoint =
        windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    const float ppu = m_renderer->getPixelsPerUnit();
    if (ppu > 0.0f)
        Director::getInstance().getEventDispatcher().setClickSlop(kClickSlopPoints * pixelsPerPoint / ppu);
}

bool SdlPlatform::setFullscreen(bool fullscreen) {
    if (!m_window) return false;
    if (SDL_SetWindowFullscreen(m_window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        m_error = SDL_GetError();
        return false;
    }
    // Refitted at once, without waiting for the size event.
    updateViewport();
    return true;
}

// The desktop fullscreen flag contains the plain fullscreen bit, so either mode answers true.
bool SdlPlatform::isFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlPlatform::setWindowIcon(const std::string& path) {
    if (!m_window) return false;
    const SurfacePtr icon(IMG_Load(path.c_str()));
    if (!icon) {
        m_error = IMG_GetError();
        return false;
    }
    // SDL converts the icon into a surface of its own, so this one may be freed on return.
    SDL_SetWindowIcon(m_window.get(), icon.get());
    return true;
}

// Checks the file and remembers its path, but leaves decoding to decodeBackdropWhenShown(). When
// the file can't be opened or is no picture, the earlier backdrop stays.
bool SdlPlatform::setBackdrop(const std::string& path) {
    if (!m_renderer) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        m_error = SDL_GetError();
        return false;
    }
    // These tests read the first bytes and put the position back, so they can follow one another
    // on one file. A picture damaged further on passes here and fails when it is decoded.
    const bool picture = IMG_isPNG(file) || IMG_isJPG(file) || IMG_isBMP(file) || IMG_isWEBP(file);
    SDL_RWclose(file);
    if (!picture) {
        m_error = path + " is not a PNG, JPEG, BMP or WebP picture";
        return false;
    }
    // The renderer must drop its pointer before the texture is destroyed.
    m_renderer->setBackdrop(nullptr);
    m_backdrop.reset();
    m_backdropPath = path;
    m_backdropFailed = false;
    m_needsDraw = true;
    return true;
}

// Called before each drawn frame, but does its work once: a picture costs no decoding or texture
// memory until there are borders to fill, and a failed decode is remembered so that it is not
// tried again every frame.
void SdlPlatform::decodeBackdropWhenShown() {
    if (m_backdrop || m_backdropPath.empty() || m_backdropFailed || !m_renderer ||
        !m_renderer->leavesBorders())
        return;
    SdlTexturePtr backdrop(IMG_LoadTexture(m_renderer->getSdlRenderer(), m_backdropPath.c_str()));
    if (!backdrop) {
        m_error = IMG_GetError();
        m_backdropFailed = true;
        return;
    }
    // Darker than the game's own background, so the design frame reads as the game.
    SDL_SetTextureColorMod(backdrop.get(), 150, 150, 150);
    m_renderer->setBackdrop(backdrop.get());
    // Moving the owner does not move the texture, so the pointer given to the renderer stays good.
    m_backdrop = std::move(backdrop);
}

// If the subsystem can't start, m_gamepads stays null and the game goes on without controllers;
// its users test for that.
void SdlPlatform::startGamepads() {
    if (m_gamepadsStarted || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    m_gamepadsStarted = true;
    // The controllers connected now come as added events, like the ones plugged in later.
    m_gamepads = std::make_unique<SdlGamepads>([](KeyCode code, bool down) {
        EventDispatcher& input = Director::getInstance().getEventDispatcher();
        if (down)
            input.keyDown(code);
        else
            input.keyUp(code);
    });
}

void SdlPlatform::repeatGamepadKeys() {
    if (m_gamepads && !m_background) m_gamepads->update(secondsNow());
}

// Calls off touches and drags when the window loses the focus or goes to the background. A button
// still down is noted in m_releaseOwed, because its release may or may not reach SDL. Forgetting
// the fingers makes their later moves and lifts count for nothing.
void SdlPlatform::cancelPointerInput() {
    Director::getInstance().getEventDispatcher().cancelAllTouches();
    m_releaseOwed = m_releaseOwed || m_mouseDown;
    m_mouseDown = false;
    m_fingers.clear();
}

// Settles a drag that was called off with the button down, by comparing SDL's count with the
// button's real state. If SDL counts it as up, nothing is missing. If SDL counts it as down but it
// is really up, m_sdlButtonStale is set. If both say down, the release is still owed and a later
// call looks again.
void SdlPlatform::noticeUnseenRelease() {
    if (!m_releaseOwed || m_mouseDown) return;
    // Read in everything the window system has sent, so that a release on its way is not
    // mistaken for one never sent.
    SDL_PumpEvents();
    if ((m_buttons.countedBySdl() & SDL_BUTTON_LMASK) == 0) {
        m_releaseOwed = false; // SDL has the release: it comes as an ordinary event
        return;
    }
    if ((m_buttons.reallyHeld() & SDL_BUTTON_LMASK) == 0) {
        m_releaseOwed = false;
        // SDL still believes the button is down and will swallow the next press, so handleEvent()
        // has to rebuild that press from a motion or a release.
        m_sdlButtonStale = true;
    }
}

// Goes from window points to output pixels, takes off the border, divides by the scale and flips
// y, since design y grows upwards. With a 400 by 800 window on 800 by 1600 pixels, 2 pixels per
// unit, no border and an 800 high design, (100, 200) becomes (100, 600). Points over the borders
// land outside the design frame.
Vec2 SdlPlatform::windowToDesign(float x, float y) const {
    int windowW = 1;
    int windowH = 1;
    int outputW = 1;
    int outputH = 1;
    if (m_window) SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    if (m_renderer) m_renderer->getOutputSize(outputW, outputH);
    const float px = x * static_cast<float>(outputW) / static_cast<float>(std::max(1, windowW));
    const float py = y * static_cast<float>(outputH) / static_cast<float>(std::max(1, windowH));
    const float ppu = m_renderer ? m_renderer->getPixelsPerUnit() : 1.0f;
    return Vec2{(px - static_cast<float>(m_viewport.x)) / ppu,
                m_designSize.height - (py - static_cast<float>(m_viewport.y)) / ppu};
}

// SDL gives finger positions as fractions of the window, so 0.5 in a window 400 wide is point 200.
Vec2 SdlPlatform::touchToDesign(float normalizedX, float normalizedY) const {
    int windowW = 1;
    int windowH = 1;
    if (m_window) SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    return windowToDesign(normalizedX * static_cast<float>(windowW),
                          normalizedY * static_cast<float>(windowH));
}

// Gives SDL's finger ids, which can be large, small numbers for the dispatcher. A finger coming
// down creates one; moves and lifts pass false and get -1 for a finger that is unknown or was
// called off.
int SdlPlatform::fingerFor(SDL_FingerID finger, bool create) {
    auto found = m_fingers.find(finger);
    if (found != m_fingers.end()) return found->second;
    if (!create) return -1;
    const int id = m_nextFinger++;
    m_fingers[finger] = id;
    return id;
}

// Several events can report the same change, such as minimized and hidden, so the flag lets the
// callback run once. Input is cancelled first, so the application is not suspended in the middle
// of a drag.
void SdlPlatform::enterBackground() {
    if (m_background) return;
    m_background = true;
    cancelPointerInput();
    if (m_callbacks.didEnterBackground) m_callbacks.didEnterBackground();
}

void SdlPlatform::enterForeground() {
    if (!m_background) return;
    m_background = false;
    if (m_callbacks.willEnterForeground) m_callbacks.willEnterForeground();
    // The time spent away is not a frame step.
    m_lastStep = SDL_GetPerformanceCounter();
    m_needsDraw = true;
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    // One resize may send both events; fitting the viewport twice does no harm.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        updateViewport();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        m_needsDraw = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A drag whose release would go to another window: the dragged thing goes back. SDL
        // gives the controllers' events to the focused window only, so their releases go too.
        cancelPointerInput();
        if (m_gamepads) m_gamepads->releaseAll();
        break;
    default:
        break;
    }
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    EventDispatcher& input = Director::getInstance().getEventDispatcher();
    // Controller events are used up here; the rest fall through to the switch.
    if (m_gamepads && m_gamepads->handleEvent(event, secondsNow())) return;
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        // Back in the window: was the button let go while it was away?
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN)
            noticeUnseenRelease();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The graphics device lost its textures. Setting the same backdrop path again drops the
        // dead texture and lets the next frame with borders decode it anew.
        if (m_renderer) m_renderer->dropUploadedTextures();
        if (!m_backdropPath.empty()) setBackdrop(m_backdropPath);
        m_needsDraw = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // A press that arrives shows that SDL and the real button agree again, so both notes about
        // a lost release are cleared.
        m_mouseDown = true;
        m_releaseOwed = false;
        m_sdlButtonStale = false;
        input.touchDown(
            0, windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
            InputKind::Mouse);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Motion without a drag is used to find out about the button: first whether a release was
        // missed, and once SDL's state is known to be stale, whether a new press is really being
        // held.
        if (!m_mouseDown) {
            if (!m_sdlButtonStale) {
                noticeUnseenRelease();
            } else if ((m_buttons.reallyHeld() & SDL_BUTTON_LMASK) != 0) {
                // The press SDL dropped: the drag starts where the pointer is now.
                m_sdlButtonStale = false;
                m_mouseDown = true;
                input.touchDown(
                    0, windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                    InputKind::Mouse);
            }
            break;
        }
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
            // The release went elsewhere (another window took it): the drag is called off.
            input.touchCancel(0);
            m_mouseDown = false;
            break;
        }
        input.touchMove(
            0, windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 at =
            windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (!m_mouseDown && m_sdlButtonStale) {
            // The release of a click whose press SDL dropped: the whole click, where it was let go.
            m_sdlButtonStale = false;
            input.touchDown(0, at, InputKind::Mouse);
            input.touchUp(0, at);
            break;
        }
        if (!m_mouseDown) {
            m_releaseOwed = false; // a drag called off when the focus went: it stays off
            break;
        }
        m_mouseDown = false;
        input.touchUp(0, at);
        break;
    }
    case SDL_FINGERDOWN:
        input.touchDown(fingerFor(event.tfinger.fingerId, true),
                        touchToDesign(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (const int id = fingerFor(event.tfinger.fingerId, false); id >= 0)
            input.touchMove(id, touchToDesign(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (const int id = fingerFor(event.tfinger.fingerId, false); id >= 0) {
            input.touchUp(id, touchToDesign(event.tfinger.x, event.tfinger.y));
            m_fingers.erase(event.tfinger.fingerId);
        }
        break;
    case SDL_KEYDOWN:
        // F11 is kept from the game, and holding it does not toggle again. The callback hears of
        // the change only if it succeeded.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            const bool fullscreen = !isFullscreen();
            if (setFullscreen(fullscreen) && m_callbacks.fullscreenChanged)
                m_callbacks.fullscreenChanged(fullscreen);
            break;
        }
        if (const KeyCode code = toKeyCode(event.key.keysym.sym);
            code != KeyCode::None && (event.key.repeat == 0 || isArrow(code)))
            input.keyDown(code, toModifiers(event.key.keysym.mod));
        break;
    case SDL_KEYUP:
        if (const KeyCode code = toKeyCode(event.key.keysym.sym); code != KeyCode::None)
            input.keyUp(code, toModifiers(event.key.keysym.mod));
        break;
    default:
        break;
    }
}

void SdlPlatform::stepFrame(double dt) {
    FrameLog* log = FrameLog::current();
    if (log != nullptr) log->beginFrame();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    advanceFrame(static_cast<float>(dt));
    // Set to the start of the step, so the step's own work counts towards the next interval: after
    // 5 ms of work in a 16 ms interval, 11 ms are left. It is stored after advanceFrame(), which
    // may run long.
    m_lastStep = start;
    ++m_framesStepped;
    const double busy = secondsBetween(start, SDL_GetPerformanceCounter());
    m_busySeconds += busy;
    if (log != nullptr) log->addWork(busy);
}

void SdlPlatform::drawFrame() {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    // Loading the texture comes before the frame is begun, so the backdrop can show in this very
    // frame.
    decodeBackdropWhenShown();
    m_renderer->beginFrame(Color4B{0, 0, 0, 255});
    Director::getInstance().drawScene(*m_renderer);
    m_renderer->endFrame();
    m_needsDraw = false;
    ++m_framesDrawn;
    const double busy = secondsBetween(start, SDL_GetPerformanceCounter());
    m_busySeconds += busy;
    if (FrameLog* log = FrameLog::current()) {
        log->addWork(busy);
        log->noteDrawn(*m_renderer);
    }
}

// One pass of the loop; false means the game is over or was not launched. A negative
// maxWaitSeconds sets no limit to the sleep, and 0 makes the pass return without waiting.
bool SdlPlatform::runOnce(double maxWaitSeconds) {
    Director& director = Director::getInstance();
    if (m_quit || director.isEnded() || !m_launched) return false;
    const double interval = director.getAnimationInterval();
    const bool running = director.isAnimationRunning() && !m_background;
    const double sinceStep = secondsBetween(m_lastStep, SDL_GetPerformanceCounter());

    // Work now (something animates or changed), later (a schedule), or never (-1).
    double workIn = running ? (m_framesWanted ? 0.0 : director.getTimeToNextWork()) : -1.0;
    // Exactly 0 means frames follow one another at the animation interval; a positive time is a
    // schedule counted from the last step.
    const bool animating = workIn == 0.0;
    // -1 is no limit, and each reason below can only shorten the wait. A schedule 2 s after the
    // last step, 0.5 s of it gone, gives 1.5; a key repeat due in 0.4 s cuts that to 0.4, and
    // pending pictures cut it to 0.004.
    double wait = -1.0;
    if (m_needsDraw)
        wait = 0.0;
    else if (animating)
        wait = std::max(0.0, interval - sinceStep);
    else if (workIn > 0.0)
        wait = std::max(0.0, workIn - sinceStep);
    if (m_gamepads && !m_background) {
        // A held d-pad direction repeats on time even while nothing else happens.
        if (const double repeat = m_gamepads->timeToNextRepeat(secondsNow());
            repeat >= 0.0 && (wait < 0.0 || wait > repeat))
            wait = repeat;
    }
    if (maxWaitSeconds >= 0.0 && (wait < 0.0 || wait > maxWaitSeconds)) wait = maxWaitSeconds;
    // Pictures a coming screen will draw are made ready between frames too, while the window idles
    // (the frames drawn do it after each one): the loop looks at their decodes every few ms.
    const bool preloading =
        !m_background && TexturePreload::hasInstance() && !TexturePreload::getInstance()->isEmpty();
    if (preloading && (wait < 0.0 || wait > kPreloadPollSeconds)) wait = kPreloadPollSeconds;

    SDL_Event event;
    bool got = false;
    // Rounded up to whole milliseconds, since 0.2 ms cut down to 0 would make the loop spin until
    // the time came; 11.7 ms becomes 12.
    if (wait < 0.0)
        got = SDL_WaitEvent(&event) == 1;
    else if (wait > 0.0)
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000.0))) == 1;
    else
        got = SDL_PollEvent(&event) == 1;

    bool stepped = false;
    if (running && !animating) {
        // Coming out of an idle wait: the clock catches up first (due schedules fire), so the
        // input below starts its animations from a fresh frame.
        const double idle = secondsBetween(m_lastStep, SDL_GetPerformanceCounter());
        // Waking up just to poll pictures or because maxWaitSeconds ran out steps nothing. The
        // idle time is passed on whole, without kMaxFrameStep, because a schedule due after 2 s
        // would not fire on a step of 0.1.
        if (got || (workIn > 0.0 && idle >= workIn)) {
            stepFrame(idle);
            stepped = true;
        }
    }
    // This event was taken before the step and is handled after it; the loop then empties the
    // queue, so a burst of input shares one frame.
    if (got) handleEvent(event);
    while (SDL_PollEvent(&event) == 1)
        handleEvent(event);
    repeatGamepadKeys();
    if (m_quit || director.isEnded()) return false;

    // Asked again, because the events just handled may have paused the game or sent it to the
    // background.
    const bool nowRunning = director.isAnimationRunning() && !m_background;
    if (nowRunning && animating) {
        const double elapsed = secondsBetween(m_lastStep, SDL_GetPerformanceCounter());
        // Half a millisecond early is near enough: at an interval of 16.7 ms a step may run from
        // 16.2 ms on, instead of sleeping once more for a rest that short. After a stall of 0.8 s
        // the step is still 0.1.
        if (elapsed + 0.0005 >= interval) {
            stepFrame(std::min(elapsed, kMaxFrameStep));
            stepped = true;
        }
    }
    // While animating, frames are drawn after their step; input between steps waits for the next.
    const bool changed = peekGraphChanged() || director.isAnimating();
    // A forced draw happens at once. A changed graph is drawn after a step, or straight away if
    // nothing animates, so input on a still screen shows without delay. A pass that draws nothing
    // uses its time to advance pending pictures.
    if (m_renderer && !m_background && (m_needsDraw || (changed && (stepped || !director.isAnimating()))))
        drawFrame();
    else if (m_renderer && preloading)
        TexturePreload::getInstance()->advance(*m_renderer);
    return !m_quit && !director.isEnded();
}

// Sets no limit to the sleep, so an idle game with nothing scheduled uses no processor time until
// an event comes.
int SdlPlatform::run() {
    while (runOnce(-1.0)) {
    }
    return 0;
}

} // namespace engine

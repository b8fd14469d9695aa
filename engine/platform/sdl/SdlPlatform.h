// The desktop platform: one resizable portrait window, its renderer, the frame loop and input.
// It fixes the Director's frame size before the launch (so the design resolution policy applies
// to the window), keeps the design frame in proportion (letterboxed) when the window is resized
// later, turns the mouse into touch 0 (a mouse touch, with a click slop of a few pixels) and each
// real touch into its own finger, sends Escape, Backspace and the Android back key as the back key
// (every key with the Shift, Ctrl and Alt it was pressed with), plays from the game controllers
// plugged in as keys (SdlGamepads, plugged in and out at any time), and reports minimise / restore
// as background / foreground. F11 toggles fullscreen. Losing the
// focus cancels every touch in progress, and the platform never grabs the mouse or the keyboard;
// a button let go while the window was away does not cost the next click.
// Beyond the design frame's shape the borders show a backdrop picture when one is given. An idle
// game (no action, no due schedule, no input, nothing changed) waits in SDL_WaitEventTimeout and
// draws nothing. Owns the window, its icon, the backdrop, the renderer, the controllers and SDL's
// video and game controller subsystems; the application callbacks are borrowed.
#pragma once

#include "engine/base/Application.h"
#include "engine/base/Geometry.h"
#include "engine/platform/sdl/SdlGamepads.h"
#include "engine/platform/sdl/SdlWindowRenderer.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class SdlPlatform final {
public:
    struct Config {
        // Window size in screen coordinates; 0 picks 9:16 at about 80 % of the display's height.
        int width = 0;
        int height = 0;
        // A title used until the application sets one on the Director.
        std::string title;
        // Tests keep the window hidden.
        bool hidden = false;
        // Refuse SDL's offscreen and dummy video drivers unless SDL_VIDEODRIVER names them: SDL
        // falls back to them when no display is reachable, and their window shows nothing.
        bool requireDisplay = false;
        // The smallest window, in screen coordinates.
        int minWidth = 180;
        int minHeight = 320;
        // The shapes (width / height) the application lays out for; 0: any. A window beyond them
        // at launch gets a design frame of the nearest shape, with borders beside or above it.
        float minAspect = 0.0f;
        float maxAspect = 0.0f;
    };

    // What the platform calls; an empty function is skipped (an empty `launched` counts as true).
    struct Callbacks {
        std::function<bool()> launched;
        std::function<void()> didEnterBackground;
        std::function<void()> willEnterForeground;
        // The player switched fullscreen on or off (F11).
        std::function<void(bool fullscreen)> fullscreenChanged;
    };
    // The callbacks of an application object: its context attributes, then its launch.
    static Callbacks callbacksFor(Application& app);

    SdlPlatform();
    explicit SdlPlatform(Config config);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Initialises SDL's video, opens the window and its renderer; false (with SDL's message in
    // getError()) when any of it fails.
    bool open();
    const std::string& getError() const { return m_error; }
    // After a failed open(): whether it failed for want of a display (video or window creation
    // failed, or only a driver that shows nothing was left while the config requires a display).
    bool isDisplayMissing() const { return m_displayMissing; }
    // Whether `driver` is one of SDL's video drivers that show nothing (offscreen, dummy).
    static bool isInvisibleVideoDriver(const char* driver);
    // Gives the Director the window's pixel size, then calls `launched`; false when it fails.
    bool launch(Callbacks callbacks);
    // Runs frames until the window closes or the Director ends; returns the exit status.
    int run();
    // One pass of the loop: waits at most `maxWaitSeconds` for work, handles the input, and steps
    // and draws a frame when one is due. False once the loop should stop.
    bool runOnce(double maxWaitSeconds);
    void requestQuit() { m_quit = true; }
    // Frames come at the frame interval even while nothing animates, for a driver that acts between
    // frames where the Director cannot see it (the bot); the loop still sleeps until each is due.
    void setFramesWanted(bool wanted) { m_framesWanted = wanted; }

    // Fullscreen on the window's display (at the desktop's resolution), or back to the window.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // The window's icon from a picture file; false (the icon unchanged) when it cannot be read.
    bool setWindowIcon(const std::string& path);
    // The picture that fills the borders around the design frame, scaled to cover the whole
    // window and darkened so that the game stands out; false when it cannot be read or is no
    // picture. It is decoded when a frame first shows borders (at the application's own shapes a
    // window never does); should it fail then, getError() says why and the borders stay black.
    bool setBackdrop(const std::string& path);
    // How far (screen coordinates) the mouse may move between press and release for a click.
    static constexpr float kClickSlopPoints = 4.0f;
    SDL_Window* getWindow() const { return m_window.get(); }
    SdlWindowRenderer* getRenderer() const { return m_renderer.get(); }
    bool isInBackground() const { return m_background; }
    // The game controllers open now (none when SDL's game controller subsystem did not start).
    std::size_t getGamepadCount() const { return m_gamepads ? m_gamepads->getOpenCount() : 0; }
    std::uint64_t getFramesStepped() const { return m_framesStepped; }
    std::uint64_t getFramesDrawn() const { return m_framesDrawn; }
    // Milliseconds of CPU time spent stepping and drawing frames (for measurements).
    double getBusySeconds() const { return m_busySeconds; }

    // Where the platform reads the mouse buttons (SDL_BUTTON masks): the ones SDL counts as held
    // (SDL_GetMouseState) and the ones the pointer really holds (SDL_GetGlobalMouseState). Tests
    // stand in for the window system with their own.
    struct ButtonQueries {
        std::function<Uint32()> countedBySdl;
        std::function<Uint32()> reallyHeld;
    };
    void setButtonQueries(ButtonQueries queries) { m_buttons = std::move(queries); }

    // A window point (screen coordinates, y down) in design units (y up).
    Vec2 windowToDesign(float x, float y) const;

    // The window size for a display of the given usable height: 9:16 portrait at 80 %.
    static void defaultWindowSize(int displayHeight, int& width, int& height);
    // The largest rectangle of `design`'s shape centred in an output of the given pixel size.
    static SDL_Rect letterbox(const Size& design, int outputWidth, int outputHeight);
    // The frame size the application lays out on for an output of the given size: the output
    // itself, or, beyond the aspect limits (0: none), the largest frame of the nearest shape.
    static Size frameWithin(int outputWidth, int outputHeight, float minAspect, float maxAspect);

private:
    void handleEvent(const SDL_Event& event);
    // Decodes the backdrop when the frame about to be drawn shows borders and it is not decoded.
    void decodeBackdropWhenShown();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();
    void updateViewport();
    void updateClickSlop();
    void cancelPointerInput();
    // Starts SDL's game controller subsystem; without it (no joystick support) the game still
    // plays from the keyboard and the pointer.
    void startGamepads();
    // Repeats the gamepad's held directions that are due.
    void repeatGamepadKeys();
    // After a drag called off with the button held: whether SDL still counts a button that the
    // pointer has let go (the release went to no window).
    void noticeUnseenRelease();
    void stepFrame(double dt);
    void drawFrame();
    int fingerFor(SDL_FingerID finger, bool create);
    Vec2 touchToDesign(float normalizedX, float normalizedY) const;

    Config m_config;
    Callbacks m_callbacks;
    std::string m_error;
    bool m_displayMissing = false;
    bool m_sdlStarted = false;
    bool m_gamepadsStarted = false;
    std::unique_ptr<SdlGamepads> m_gamepads;
    SdlWindowPtr m_window;
    std::unique_ptr<SdlWindowRenderer> m_renderer;
    SdlTexturePtr m_backdrop;
    std::string m_backdropPath;
    bool m_backdropFailed = false; // decoding it failed: not tried again on every frame
    Size m_designSize;             // fixed at launch
    SDL_Rect m_viewport{0, 0, 0, 0};
    bool m_launched = false;
    bool m_quit = false;
    bool m_background = false;
    bool m_needsDraw = true;
    bool m_framesWanted = false;
    bool m_mouseDown = false;
    // A drag was called off while the button was held, and its release has not come.
    bool m_releaseOwed = false;
    // SDL still counts the left button as held after a release it never saw (let go while the
    // window was minimised): it drops the next press as no change and sends only its release.
    bool m_sdlButtonStale = false;
    ButtonQueries m_buttons{[] { return SDL_GetMouseState(nullptr, nullptr); },
                            [] { return SDL_GetGlobalMouseState(nullptr, nullptr); }};
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFinger = 1;
    std::uint64_t m_lastStep = 0; // performance counter
    std::uint64_t m_framesStepped = 0;
    std::uint64_t m_framesDrawn = 0;
    double m_busySeconds = 0.0;
};

} // namespace engine

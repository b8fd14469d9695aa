// The platform in a web browser: SdlPlatform's window on the page's canvas, driven by the browser's
// animation frames (emscripten_set_main_loop; nothing ever blocks the page). The canvas fills the
// page; the design frame is fixed at launch in portrait (a page wider than the widest aspect the
// game lays out for gets a portrait frame) and letterboxed into the page from then on, through
// every resize. Mouse and touch reach the game as SdlPlatform delivers them (one input path),
// Escape is the back key, and a page that is hidden or left (visibilitychange, pagehide) goes to
// the background at once: a hidden page gets no animation frames, so the platform does not wait
// for one. A page cannot close its tab: when the Director ends, the loop stops, the platform
// stops listening to the page and tells its owner (`ended`), which says so on the page. Another tab
// of the page that takes the game over (tab_lock.js) ends it the same way, at once, after the game
// has gone to the background and so written itself out. Owns the
// SDL platform; the application callbacks are borrowed as SdlPlatform borrows them. One instance at
// a time, alive as long as the page.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include <functional>
#include <string>

namespace engine {

class WebPlatform final {
public:
    enum class EndReason {
        Ended,      // the application ended the Director
        HandedOver, // another tab of the page runs the game now
    };

    struct Config {
        // The page's title until the application sets one on the Director.
        std::string title;
        // Width / height of the widest design frame the launch may fix (portrait tablets: 3:4).
        float widestAspect = 3.0f / 4.0f;
        // Called once, right after the frame loop has stopped for good: the Director ended, or
        // another tab took the game over.
        std::function<void(EndReason)> ended;
    };

    explicit WebPlatform(Config config);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Opens the window on the canvas at the launch frame's size; false (see getError) on failure.
    bool open();
    const std::string& getError() const { return m_sdl.getError(); }
    // Launches the application on the portrait frame, then lets the canvas fill the page.
    bool launch(SdlPlatform::Callbacks callbacks);
    // Hands the frame loop to the browser and returns at once; the loop ends with the Director.
    void run();

    // The page was hidden or left, or shown again (also called from the page's event listeners).
    void pageHidden();
    void pageShown();
    // The page changed size: the canvas follows it.
    void pageResized();
    // Another tab takes the game: it goes to the background (writing itself out), the Director
    // ends now (a hidden page may get no frame to end it in) and the loop stops.
    void handOver();

    // The page's size in CSS pixels.
    static Size pageSize();
    // The launch frame for a page: the page itself, or the widest portrait frame that fits in it.
    static Size launchFrame(const Size& page, float widestAspect);

    // A design point as a page point (CSS pixels from the top left), and back.
    Vec2 designToPage(const Vec2& design) const;
    Vec2 pageToDesign(const Vec2& page) const { return m_sdl.windowToDesign(page.x, page.y); }

    SdlPlatform& sdl() { return m_sdl; }
    // The platform alive now, or null.
    static WebPlatform* getInstance();

private:
    static void frame(void* self);
    // Stops the loop and everything that would reach the application.
    void end(EndReason reason);
    void fillPage();
    // Handles whatever SDL has queued now, outside an animation frame.
    void pump();

    Config m_config;
    SdlPlatform m_sdl;
    bool m_launched = false;
    bool m_ended = false;
};

} // namespace engine

#include "engine/platform/web/WebPlatform.h"

#include "engine/base/Director.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

WebPlatform* g_instance = nullptr;

SdlPlatform::Config sdlConfig(const WebPlatform::Config& config) {
    const Size frame = WebPlatform::launchFrame(WebPlatform::pageSize(), config.widestAspect);
    SdlPlatform::Config sdl;
    sdl.width = static_cast<int>(frame.width);
    sdl.height = static_cast<int>(frame.height);
    sdl.title = config.title;
    return sdl;
}

EM_BOOL onPageResized(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* /*userData*/) {
    if (WebPlatform* platform = WebPlatform::getInstance()) platform->pageResized();
    return EM_FALSE;
}

} // namespace

// The page's lifecycle listeners call these by name.
extern "C" EMSCRIPTEN_KEEPALIVE void qbp_web_page_hidden() {
    if (WebPlatform* platform = WebPlatform::getInstance()) platform->pageHidden();
}

extern "C" EMSCRIPTEN_KEEPALIVE void qbp_web_page_shown() {
    if (WebPlatform* platform = WebPlatform::getInstance()) platform->pageShown();
}

// The tab lock's call when another tab takes the game over.
extern "C" EMSCRIPTEN_KEEPALIVE void qbp_web_hand_over() {
    if (WebPlatform* platform = WebPlatform::getInstance()) platform->handOver();
}

WebPlatform::WebPlatform(Config config) : m_config(std::move(config)), m_sdl(sdlConfig(m_config)) {
    g_instance = this;
}

WebPlatform::~WebPlatform() {
    emscripten_cancel_main_loop();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    if (g_instance == this) g_instance = nullptr;
}

WebPlatform* WebPlatform::getInstance() {
    return g_instance;
}

Size WebPlatform::pageSize() {
    const double width = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double height = EM_ASM_DOUBLE({ return window.innerHeight; });
    return Size{static_cast<float>(std::max(1.0, std::floor(width))),
                static_cast<float>(std::max(1.0, std::floor(height)))};
}

Size WebPlatform::launchFrame(const Size& page, float widestAspect) {
    if (page.height <= 0 || page.width <= page.height * widestAspect) return page;
    return Size{std::floor(page.height * widestAspect), page.height};
}

bool WebPlatform::open() {
    // SDL listens to the keyboard on the whole page (its default), so Escape works wherever the
    // focus is.
    return m_sdl.open();
}

bool WebPlatform::launch(SdlPlatform::Callbacks callbacks) {
    if (!m_sdl.launch(std::move(callbacks))) return false;
    m_launched = true;
    fillPage();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &onPageResized);
    // Going to the background writes the game out; the page's storage then keeps what it could not
    // store yet (persistent_storage.js), as the page may be gone before IndexedDB answers.
    // clang-format off
    EM_ASM({
        var hidden = function() {
            Module['_qbp_web_page_hidden']();
            if (Module['qbpKeepUnsaved']) Module['qbpKeepUnsaved']();
        };
        document.addEventListener('visibilitychange', function() {
            if (document.hidden)
                hidden();
            else
                Module['_qbp_web_page_shown']();
        });
        // A page that is left (reload, closed tab, navigation) may never become hidden first.
        window.addEventListener('pagehide', hidden);
        window.addEventListener('pageshow', function(event) {
            if (event.persisted) Module['_qbp_web_page_shown']();
        });
    });
    // clang-format on
    return true;
}

void WebPlatform::run() {
    // 0: at the browser's animation frame rate; false: main() returns, the page keeps running.
    emscripten_set_main_loop_arg(&WebPlatform::frame, this, 0, EM_FALSE);
}

void WebPlatform::frame(void* self) {
    auto* platform = static_cast<WebPlatform*>(self);
    // Never wait: the browser calls again at its next frame.
    if (!platform->m_sdl.runOnce(0.0)) platform->end(EndReason::Ended);
}

void WebPlatform::handOver() {
    if (m_ended) return;
    if (m_launched) {
        pageHidden();
        Director& director = Director::getInstance();
        if (!director.isEnded()) {
            director.end();
            director.mainLoop(0.0f);
        }
    }
    end(EndReason::HandedOver);
}

void WebPlatform::end(EndReason reason) {
    if (m_ended) return;
    m_ended = true;
    emscripten_cancel_main_loop();
    // No page event reaches the application from here on: its owner may let it go.
    m_launched = false;
    // The keys are the page's again: SDL's keyboard handlers would go on taking every key from it
    // (and keep Enter and Space from a focused button of the page).
    const char* keys = SDL_GetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT);
    if (keys == nullptr) keys = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(keys, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(keys, nullptr, EM_FALSE, nullptr);
    emscripten_set_keypress_callback(keys, nullptr, EM_FALSE, nullptr);
    if (m_config.ended) m_config.ended(reason);
}

void WebPlatform::pageResized() {
    fillPage();
}

void WebPlatform::fillPage() {
    if (!m_launched || m_sdl.getWindow() == nullptr) return;
    const Size page = pageSize();
    SDL_SetWindowSize(m_sdl.getWindow(), static_cast<int>(page.width), static_cast<int>(page.height));
    pump();
}

void WebPlatform::pump() {
    if (m_launched && !m_sdl.runOnce(0.0)) end(EndReason::Ended);
}

void WebPlatform::pageHidden() {
    if (!m_launched || m_sdl.isInBackground()) return;
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&event);
    pump();
}

void WebPlatform::pageShown() {
    if (!m_launched) return;
    if (m_sdl.isInBackground()) {
        SDL_Event event{};
        event.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&event);
    }
    fillPage();
}

Vec2 WebPlatform::designToPage(const Vec2& design) const {
    // windowToDesign is affine in each axis: invert it from two points.
    const Vec2 origin = m_sdl.windowToDesign(0.0f, 0.0f);
    const Vec2 unit = m_sdl.windowToDesign(1.0f, 1.0f);
    const float sx = unit.x - origin.x;
    const float sy = unit.y - origin.y;
    if (sx == 0.0f || sy == 0.0f) return Vec2{};
    return Vec2{(design.x - origin.x) / sx, (design.y - origin.y) / sy};
}

} // namespace engine

/*
 * Queues notices sent by the page's scripts until the game can show a toast. A notice is tried at
 * once; if the current scene does not allow it, a scheduled callback tries again each frame, and a
 * scene change triggers another attempt. All these paths meet in showNow(), which alone empties
 * the queue.
 */
#include "web/PageNotices.h"

#include "desktop/NoticeToast.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TransitionScene.h"

#include <emscripten/emscripten.h>

namespace {

constexpr const char* kScheduleKey = "page_notices";
PageNotices* g_instance = nullptr;

// The scheduler's target: a schedule needs one.
class Timer final : public engine::Ref {};

} // namespace

// The page's scripts call this by name (web/host/library_web_host.js, shell.html).
extern "C" EMSCRIPTEN_KEEPALIVE void qbp_web_page_notice(const char* title, const char* text) {
    // A notice that arrives while no PageNotices exists is dropped, not queued.
    if (g_instance != nullptr && title != nullptr && text != nullptr) g_instance->show(title, text);
}

PageNotices::PageNotices() : m_timer(new Timer()) {
    g_instance = this;
}

PageNotices::~PageNotices() {
    // Only the registered instance clears the pointer, so destroying an older one leaves a newer
    // one reachable.
    if (g_instance == this) g_instance = nullptr;
    // The scheduled callback captures this, so it must be removed before the object goes away.
    engine::Director::getInstance().getScheduler().unschedule(kScheduleKey, m_timer);
    m_timer->release();
}

PageNotices* PageNotices::getInstance() {
    return g_instance;
}

void PageNotices::show(const std::string& title, const std::string& text) {
    m_waiting.push_back(Notice{title, text});
    if (!showNow()) retryEachFrame();
}

void PageNotices::onSceneChanged(SceneType type) {
    // Stored before the attempt below, because showNow() reads it.
    m_loadingScreen = type == SceneType::kSceneLoading;
    if (!m_waiting.empty() && !showNow()) retryEachFrame();
}

void PageNotices::retryEachFrame() {
    engine::Director::getInstance().getScheduler().schedule(
        [this](float) {
            if (showNow()) engine::Director::getInstance().getScheduler().unschedule(kScheduleKey, m_timer);
        },
        m_timer, 0.0f, engine::Scheduler::kRepeatForever, 0.0f, false, kScheduleKey, false);
}

bool PageNotices::showNow() {
    // True means nothing is left to show, which also ends the per-frame retry when another call
    // has already shown the notice.
    if (m_waiting.empty()) return true;
    const engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (m_loadingScreen || director.isEnded() || scene == nullptr || director.getNextScene() != nullptr ||
        dynamic_cast<engine::TransitionScene*>(scene) != nullptr)
        return false;
    // One toast at a time: the newest replaces the others.
    const Notice notice = m_waiting.back();
    if (NoticeToast::show(notice.title, notice.text) == nullptr) return false;
    // Cleared only once a toast exists, so a failed attempt keeps its notices. With A and then B
    // waiting, B is shown and A is discarded.
    m_waiting.clear();
    return true;
}

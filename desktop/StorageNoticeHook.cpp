/*
 * Collects storage notices and shows them as one toast when the scene can hold it. heard() passes
 * a notice to the line callback, queues it and tries to show the queue. If showNow() refuses, a
 * scheduled retry runs each frame, and a scene change tries as well. The queue is emptied only
 * after a toast was made, so a refused attempt loses nothing.
 */
#include "desktop/StorageNoticeHook.h"

#include "desktop/NoticeToast.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Singleton.h"
#include "engine/base/TransitionScene.h"

#include <utility>

namespace desktop {
namespace {

constexpr const char* kScheduleKey = "storage_notices";

// The scheduler's target: a schedule needs one.
class Timer final : public engine::Ref {};

} // namespace

StorageNoticeHook::StorageNoticeHook(Line line) : m_line(std::move(line)), m_timer(new Timer()) {
    storage::StorageNotices::getInstance().setListener(
        [this](const storage::StorageNotice& notice) { heard(notice); });
}

StorageNoticeHook::~StorageNoticeHook() {
    // The listener captures this object, so it must not outlast it; a singleton already gone needs
    // no clearing.
    if (engine::Singleton<storage::StorageNotices>::hasInstance())
        storage::StorageNotices::getInstance().setListener({});
    // The scheduled callback captures this object too, so it is removed before its target is
    // released.
    engine::Director::getInstance().getScheduler().unschedule(kScheduleKey, m_timer);
    m_timer->release();
}

void StorageNoticeHook::onSceneChanged(SceneType type) {
    m_loadingScreen = type == SceneType::kSceneLoading;
    if (!m_waiting.empty()) showWhenPossible();
}

void StorageNoticeHook::heard(const storage::StorageNotice& notice) {
    if (m_line) m_line(notice);
    m_waiting.push_back(notice);
    showWhenPossible();
}

void StorageNoticeHook::showWhenPossible() {
    if (showNow()) return;
    // Tried again every frame until a scene can hold the toast; nothing is scheduled otherwise.
    engine::Director::getInstance().getScheduler().schedule(
        [this](float) {
            if (showNow()) engine::Director::getInstance().getScheduler().unschedule(kScheduleKey, m_timer);
        },
        m_timer, 0.0f, engine::Scheduler::kRepeatForever, 0.0f, false, kScheduleKey, false);
}

bool StorageNoticeHook::showNow() {
    // Nothing left counts as success: when a scene change has emptied the queue, the retry sees
    // true here and unschedules itself.
    if (m_waiting.empty()) return true;
    const engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (m_loadingScreen || scene == nullptr || director.getNextScene() != nullptr ||
        dynamic_cast<engine::TransitionScene*>(scene) != nullptr)
        return false;
    std::string title = m_waiting.front().title;
    std::string text = m_waiting.front().text;
    // One notice keeps its own title; three give the shared title and three texts on separate
    // lines.
    for (std::size_t i = 1; i < m_waiting.size(); ++i) {
        title = kSeveralTitle;
        text += "\n" + m_waiting[i].text;
    }
    if (NoticeToast::show(title, text, NoticeToast::kLongShownSeconds) == nullptr) return false;
    m_waiting.clear();
    return true;
}

} // namespace desktop

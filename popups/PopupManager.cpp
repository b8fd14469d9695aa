/*
 * Keeps popups in order of arrival and shows the front one. Adding, removing and resetting all end
 * in checkAndShowPopupInQueue, which does nothing while the front popup is on screen. Closing a
 * popup does not advance the queue by itself: its owner must call popFrontShowPopup, or the entry
 * stays in front.
 */
#include "popups/PopupManager.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"

#include <algorithm>

namespace {

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

} // namespace

PopupManager* PopupManager::getInstance() {
    // A session that starts afresh starts with no popup waiting.
    return engine::Singleton<PopupManager>::getInstance();
}

void PopupManager::pushBackShowPopup(BasePopup* popup, engine::Node* parent, bool keepAcrossScenes) {
    auto entry = std::make_unique<PopupQueueStruct>();
    entry->popup = popup;
    entry->parent = parent;
    const engine::Scene* scene = runningScene();
    // Remembers the scene by its tag, 0 when none is running, so two scenes with the same tag
    // count as one.
    entry->sceneTag = scene != nullptr ? scene->getTag() : 0;
    entry->keepAcrossScenes = keepAcrossScenes;
    m_queue.push_back(std::move(entry));
    checkAndShowPopupInQueue();
}

void PopupManager::popFrontShowPopup(BasePopup* popup, bool dontShowNext) {
    // Only the front entry can be taken off; a call for a popup still waiting further back changes
    // nothing.
    if (m_queue.empty() || m_queue.front()->popup.get() != popup) return;
    m_queue.pop_front();
    if (!dontShowNext) checkAndShowPopupInQueue();
}

void PopupManager::checkAndShowPopupInQueue() {
    // Dropping an entry of another scene goes on to the next one, hence the loop.
    while (!m_queue.empty()) {
        PopupQueueStruct* front = m_queue.front().get();
        BasePopup* popup = front->popup.get();
        if (popup == nullptr) return;
        if (popup->isVisible() || popup->isShowing()) return;
        engine::Scene* scene = runningScene();
        const int runningTag = scene != nullptr ? scene->getTag() : 0;
        if (runningTag != front->sceneTag) {
            if (!front->keepAcrossScenes) {
                m_queue.pop_front();
                continue;
            }
            // The parent it was queued with belonged to another scene, so the popup goes directly
            // under the running one.
            front->parent = scene;
        }
        // The entry stays queued while its popup shows, which is what holds back the next.
        popup->show(front->parent.get(), 0, true);
        return;
    }
}

bool PopupManager::isPopupInQueue(const BasePopup* popup) const {
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [popup](const auto& entry) { return entry->popup.get() == popup; });
}

void PopupManager::reset() {
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [](const auto& entry) { return !entry->keepAcrossScenes; }),
                  m_queue.end());
    checkAndShowPopupInQueue();
}

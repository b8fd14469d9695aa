// PopupManager: a process-wide queue that shows popups one at a time. An entry stays at the front
// while its popup is on screen; its owner takes it off with popFrontShowPopup when the popup has
// closed. The manager owns its entries (and through them a reference to each queued popup). A fresh
// start (engine::dropProcessStores) drops the instance and with it every waiting entry.
#pragma once

#include "engine/base/Singleton.h"
#include "popups/PopupQueueStruct.h"

#include <deque>
#include <memory>

class PopupManager final {
public:
    // The single instance, created on first use with an empty queue.
    static PopupManager* getInstance();

    // Queues `popup`, to be shown under `parent`, and shows the front entry if nothing is showing.
    void pushBackShowPopup(BasePopup* popup, engine::Node* parent, bool keepAcrossScenes);
    // Removes the front entry if it is for `popup`; unless `dontShowNext`, shows the next one.
    void popFrontShowPopup(BasePopup* popup, bool dontShowNext);
    // Shows the front entry unless its popup is already visible or showing. An entry queued on another
    // scene is dropped, or, when kept across scenes, shown on the running scene.
    void checkAndShowPopupInQueue();
    bool isPopupInQueue(const BasePopup* popup) const;
    // Drops every entry not kept across scenes, then shows the front entry if possible.
    void reset();

    std::size_t size() const { return m_queue.size(); }

private:
    friend class engine::Singleton<PopupManager>;
    PopupManager() = default;

    std::deque<std::unique_ptr<PopupQueueStruct>> m_queue;
};

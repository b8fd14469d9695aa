// PopupQueueStruct: one entry of the popup queue. It keeps its popup and the parent to show it under
// alive while it waits, so a popup queued on a screen that has gone is never shown through a
// dangling pointer.
#pragma once

#include "engine/base/RefPtr.h"
#include "popups/BasePopup.h"

#include <cstdint>

struct PopupQueueStruct {
    engine::RefPtr<BasePopup> popup;
    engine::RefPtr<engine::Node> parent;
    // Tag of the scene that was running when the entry was queued.
    std::int32_t sceneTag = 0;
    // Whether the entry survives a change of scene.
    bool keepAcrossScenes = false;
};

#include "desktop/WaitWhileShownHandler.h"

#include "desktop/RestingTap.h"
#include "engine/base/Scene.h"

namespace desktop {

// Counts only the change from hidden to shown, so a node showing for many frames in a row counts
// once.
bool WaitWhileShownHandler::update(engine::Scene& scene, float, const BotTouches&) {
    const bool shown = RestingTap::findShown(scene, m_nodeName) != nullptr;
    if (shown && !m_shown && m_tallyName != nullptr) count(m_tallyName);
    m_shown = shown;
    return shown;
}

} // namespace desktop

#include "desktop/TapButtonHandler.h"

#include "engine/base/Scene.h"

namespace desktop {

TapButtonHandler::TapButtonHandler(TapTarget button, const char* tallyName)
    : m_tap(std::move(button)), m_tallyName(tallyName) {}

void TapButtonHandler::reset() {
    m_tap.restart();
    m_sinceTap = 0.0f;
}

bool TapButtonHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    // A tapped button still on screen (its popup closing) keeps the screen: nothing under it is
    // touched. One that stays is tapped again, in case the first tap went astray.
    if (m_tapped && m_sinceTap < kRetrySeconds && m_tap.findShown(scene) != nullptr) {
        m_sinceTap += dt;
        return true;
    }
    switch (m_tap.update(scene, dt, touches)) {
    case RestingTap::Result::Absent:
        // Gone: the next time it shows it gets its tap again.
        m_tapped = false;
        m_sinceTap = 0.0f;
        return false;
    case RestingTap::Result::Tapped:
        ++m_taps;
        if (!m_tapped && m_tallyName != nullptr) count(m_tallyName);
        m_tapped = true;
        m_sinceTap = 0.0f;
        return true;
    case RestingTap::Result::Waiting:
    case RestingTap::Result::Pressed:
        return true;
    }
    return true;
}

} // namespace desktop

#include "desktop/TapButtonHandler.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"

namespace desktop {

TapButtonHandler::TapButtonHandler(std::string buttonName) : m_buttonName(std::move(buttonName)) {}

void TapButtonHandler::reset() {
    m_phase = Phase::Waiting;
    m_wait = kThinkSeconds;
}

bool TapButtonHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    if (m_phase == Phase::Pressed) {
        // The finger lifts on the next frame, wherever the button has gone meanwhile.
        touches.up(m_point);
        ++m_taps;
        m_phase = Phase::Tapped;
        m_wait = kRetrySeconds;
        return true;
    }
    const engine::Node* button = findNode(scene, [this](const engine::Node& node) {
        return node.getName() == m_buttonName && node.isVisibleInTree();
    });
    if (button == nullptr) {
        // Gone: the next time it shows it gets its tap again.
        reset();
        return false;
    }
    m_wait -= dt;
    // A tapped button still on screen (its popup closing) keeps the screen: nothing under it is
    // touched. One that stays is tapped again, in case the first tap went astray.
    if (m_phase == Phase::Tapped) {
        if (m_wait <= 0) reset();
        return true;
    }
    if (!engine::Director::getInstance().getEventDispatcher().isEnabled()) {
        m_wait = kThinkSeconds;
        return true;
    }
    if (m_wait > 0) return true;
    m_point = worldCentreOf(*button);
    touches.down(m_point);
    m_phase = Phase::Pressed;
    return true;
}

} // namespace desktop

/*
 * Makes a tap in steps, one update() a frame: find the node, wait for its box to stand still,
 * press, then lift on the next call. The progress lives in the members between calls, so an object
 * serves one tap at a time and needs another update after Pressed to lift the finger.
 */
#include "desktop/RestingTap.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "popups/BasePopup.h"

namespace desktop {

TapTarget::TapTarget(const char* nodeName) : TapTarget(std::string(nodeName)) {}

// The finder holds its own copy of the name, so the target may outlive the string passed in.
TapTarget::TapTarget(const std::string& nodeName)
    : what(nodeName),
      find([nodeName](engine::Scene& scene) { return RestingTap::findShown(scene, nodeName); }) {}

TapTarget TapTarget::backKeyOn(TapTarget shown) {
    shown.what = "back key on " + shown.what;
    shown.pressBack = true;
    return shown;
}

engine::Node* RestingTap::findShown(engine::Scene& scene, const std::string& name) {
    return findNode(scene, [&name](const engine::Node& node) {
        return node.getName() == name && node.isVisibleInTree();
    });
}

engine::Node* RestingTap::findShown(engine::Scene& scene) const {
    // An empty finder counts as absent. Visibility is checked again because a caller's finder may
    // return a hidden node.
    engine::Node* node = m_target.find ? m_target.find(scene) : nullptr;
    return node != nullptr && node->isVisibleInTree() ? node : nullptr;
}

// Two opposite corners in world space, so both sliding and scaling change the box.
RestingTap::Box RestingTap::boxOnScreen(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    const engine::Vec2 low = node.convertToWorldSpace({0, 0});
    const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x, high.y};
}

bool RestingTap::popupMoving(engine::Scene& scene) {
    return findNode(scene, [](const engine::Node& node) {
               const auto* popup = dynamic_cast<const BasePopup*>(&node);
               return popup != nullptr && popup->isVisible() && (popup->isShowing() || popup->isHiding());
           }) != nullptr;
}

void RestingTap::restart() {
    m_still = 0.0f;
    m_seen = false;
}

RestingTap::Result RestingTap::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    if (m_pressed) {
        // The finger lifts where it went down, wherever the node has gone meanwhile.
        touches.up(m_point);
        m_pressed = false;
        restart();
        return Result::Tapped;
    }
    const engine::Node* node = findShown(scene);
    if (node == nullptr) {
        restart();
        return Result::Absent;
    }
    const Box box = boxOnScreen(*node);
    // The first sight of a node counts as a move: its box is only recorded, and no time is added.
    if (!m_seen || box != m_lastBox) {
        m_seen = true;
        m_lastBox = box;
        m_still = 0.0f;
        return Result::Waiting;
    }
    // A popup on its way in or out may cover the node, or guard the screen against touches.
    if (popupMoving(scene)) {
        m_still = 0.0f;
        return Result::Waiting;
    }
    // With frames of 0.1 s, the first records the box and the next three bring 0.1, 0.2 and 0.3,
    // so the finger goes down on the fourth. Rest time also builds up while input is off.
    m_still += dt;
    if (!engine::Director::getInstance().getEventDispatcher().isEnabled() || m_still < kRestSeconds)
        return Result::Waiting;
    // The back key leaves nothing held down, so Tapped comes at once, without Pressed.
    if (m_target.pressBack) {
        if (touches.back) touches.back();
        restart();
        return Result::Tapped;
    }
    m_point = worldCentreOf(*node);
    touches.down(m_point);
    m_pressed = true;
    return Result::Pressed;
}

} // namespace desktop

// RestingTap: one tap of the bot's finger on a node on screen, made as a player makes it. Once the
// node shows (it and every parent visible), input is on, no popup is on its way in or out, and the
// node has stood still on screen for a moment (a popup that scales or slides in has arrived), the
// finger goes down on its centre and lifts there on the next frame. The node is found afresh each frame, by
// name or by a finder of the caller's; no pointer into the scene is kept between frames.
#pragma once

#include "desktop/BotScreenHandler.h"

#include <array>
#include <functional>
#include <string>

namespace desktop {

// Finds the node to tap in the running scene; null when it is not there.
using NodeFinder = std::function<engine::Node*(engine::Scene&)>;

// What to tap: a node name, or a finder with a name that says what it finds.
struct TapTarget {
    TapTarget(const char* nodeName);        // NOLINT(google-explicit-constructor): a name is a target
    TapTarget(const std::string& nodeName); // NOLINT(google-explicit-constructor)
    TapTarget(std::string what, NodeFinder find) : what(std::move(what)), find(std::move(find)) {}

    // Not a tap: the back key, pressed once `shown` shows and stands still (its screen is at rest).
    static TapTarget backKeyOn(TapTarget shown);

    std::string what;
    NodeFinder find;
    bool pressBack = false;
};

class RestingTap final {
public:
    explicit RestingTap(TapTarget target) : m_target(std::move(target)) {}

    enum class Result {
        Absent,  // the node does not show
        Waiting, // it shows; the finger waits for it to stand still, or for input
        Pressed, // the finger went down on it this frame
        Tapped,  // the finger lifted this frame: the tap is made (or the back key was pressed)
    };
    // One frame `dt` seconds after the last. After Tapped the next frame looks afresh.
    Result update(engine::Scene& scene, float dt, const BotTouches& touches);
    // Forgets a wait in progress (a finger that is down still lifts on the next update).
    void restart();

    const TapTarget& getTarget() const { return m_target; }
    // The node to tap if it shows now.
    engine::Node* findShown(engine::Scene& scene) const;

    // How long the node must stand still before the finger goes down.
    static constexpr float kRestSeconds = 0.25f;

    // The visible node named `name` below `scene`; null when none shows.
    static engine::Node* findShown(engine::Scene& scene, const std::string& name);

private:
    using Box = std::array<float, 4>; // the node's box on screen: left, bottom, right, top
    static Box boxOnScreen(const engine::Node& node);
    // A visible popup of `scene` is in its show or hide animation.
    static bool popupMoving(engine::Scene& scene);

    TapTarget m_target;
    bool m_pressed = false;
    float m_still = 0.0f; // seconds the node has kept its box
    Box m_lastBox{};
    bool m_seen = false;
    engine::Vec2 m_point;
};

} // namespace desktop

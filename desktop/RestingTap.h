// RestingTap: one tap of the bot's finger on a named node, made as a player makes it. Once the node
// shows (it and every parent visible), input is on and the node has stood still on screen for a
// moment (a popup that scales or slides in has arrived), the finger goes down on its centre and
// lifts there on the next frame. Keeps no pointer into the scene between frames.
#pragma once

#include "desktop/BotScreenHandler.h"

#include <array>
#include <string>

namespace desktop {

class RestingTap final {
public:
    explicit RestingTap(std::string nodeName) : m_nodeName(std::move(nodeName)) {}

    enum class Result {
        Absent,  // no node of that name shows
        Waiting, // it shows; the finger waits for it to stand still, or for input
        Pressed, // the finger went down on it this frame
        Tapped,  // the finger lifted this frame: the tap is made
    };
    // One frame `dt` seconds after the last. After Tapped the next frame looks afresh.
    Result update(engine::Scene& scene, float dt, const BotTouches& touches);
    // Forgets a wait in progress (a finger that is down still lifts on the next update).
    void restart();

    const std::string& getNodeName() const { return m_nodeName; }

    // How long the node must stand still before the finger goes down.
    static constexpr float kRestSeconds = 0.25f;

    // The visible node named `name` below `scene`; null when none shows.
    static engine::Node* findShown(engine::Scene& scene, const std::string& name);

private:
    using Box = std::array<float, 4>; // the node's box on screen: left, bottom, right, top
    static Box boxOnScreen(const engine::Node& node);

    std::string m_nodeName;
    bool m_pressed = false;
    float m_still = 0.0f; // seconds the node has kept its box
    Box m_lastBox{};
    bool m_seen = false;
    engine::Vec2 m_point;
};

} // namespace desktop

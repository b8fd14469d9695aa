// BotScreenHandler: one screen the bot knows how to get through (the board in play, a popup to
// accept or decline, a summary to replay from). Each frame the bot asks its handlers in order; the
// first whose screen is showing acts on it, through the same touch path as a player. A handler finds
// what it needs in the running scene by name or by class and keeps no pointer into it between frames.
#pragma once

#include "desktop/BotTally.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace desktop {

// The bot's finger: down, move and up in design units, as a touch on the screen would arrive; and
// its press of the back key (Escape), down and up.
struct BotTouches {
    std::function<void(const engine::Vec2&)> down;
    std::function<void(const engine::Vec2&)> move;
    std::function<void(const engine::Vec2&)> up;
    std::function<void()> back;
};

class BotScreenHandler {
public:
    virtual ~BotScreenHandler() = default;
    // One frame `dt` seconds after the last on the running `scene`: true when this handler's screen
    // is showing and it took the frame (handlers after it wait), false when its screen is not there.
    virtual bool update(engine::Scene& scene, float dt, const BotTouches& touches) = 0;
    // Another screen came on: forget a gesture in progress and start looking afresh.
    virtual void reset() {}

    // Where the handler counts what it got through; the bot that owns the handler sets it.
    void setTally(BotTally* tally) { m_tally = tally; }

protected:
    void count(const char* what) {
        if (m_tally != nullptr) m_tally->add(what);
    }

private:
    BotTally* m_tally = nullptr; // borrowed from the bot
};

// The first node below `root` (depth first, in drawing order) that `matches`; null when none.
engine::Node* findNode(engine::Node& root, const std::function<bool(const engine::Node&)>& matches);
// The centre of `node`'s content box in world (design) coordinates: where a finger taps it.
engine::Vec2 worldCentreOf(const engine::Node& node);

} // namespace desktop

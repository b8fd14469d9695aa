// TapScript: a run of taps on nodes (by name or finder), one after the other, as a player goes through a few
// screens: each step's node is tapped once it shows and stands still (RestingTap), then the script
// waits for the next step's node. It gives up when a step's node has not been tapped within
// kStepSeconds of game time (the screen it expected never came). Keeps no pointer into the scene.
#pragma once

#include "desktop/RestingTap.h"

#include <string>
#include <vector>

namespace desktop {

class TapScript final {
public:
    enum class Result {
        Idle,     // no script runs
        Running,  // waiting for a step's node, or tapping it
        Finished, // the last step was tapped this frame
        GivenUp,  // a step's node never came to be tapped; the script stops
    };

    void start(std::vector<TapTarget> steps);
    // One frame `dt` seconds after the last.
    Result update(engine::Scene& scene, float dt, const BotTouches& touches);
    // Another screen came on: the step waited for is looked for afresh there.
    void restart();
    void stop();

    bool isRunning() const { return m_step < m_steps.size(); }
    // The index of the step waited for now (the number of steps tapped so far).
    std::size_t getStepIndex() const { return m_step; }
    // What is waited for now; empty when no script runs.
    std::string getCurrentStep() const { return isRunning() ? m_steps[m_step].what : std::string(); }

    static constexpr float kStepSeconds = 15.0f;

private:
    std::vector<TapTarget> m_steps;
    std::size_t m_step = 0;
    float m_waited = 0.0f; // game time spent on the current step
    RestingTap m_tap{TapTarget("")};
};

} // namespace desktop

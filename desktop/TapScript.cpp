/*
 * Steps through a list of targets with one RestingTap at a time, replaced whenever a step is
 * tapped.
 */
#include "desktop/TapScript.h"

namespace desktop {

void TapScript::start(std::vector<TapTarget> steps) {
    m_steps = std::move(steps);
    m_step = 0;
    m_waited = 0.0f;
    if (isRunning()) m_tap = RestingTap(m_steps.front());
}

// Keeps the step and the time already waited, so a change of screen does not extend the limit.
void TapScript::restart() {
    m_tap.restart();
}

void TapScript::stop() {
    m_steps.clear();
    m_step = 0;
}

TapScript::Result TapScript::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    if (!isRunning()) return Result::Idle;
    m_waited += dt;
    const RestingTap::Result tap = m_tap.update(scene, dt, touches);
    // At 15 seconds exactly the step still waits; beyond that it gives up, unless this frame
    // brought the tap.
    if (tap != RestingTap::Result::Tapped) {
        // A finger that is down always lifts first.
        if (tap == RestingTap::Result::Pressed || m_waited <= kStepSeconds) return Result::Running;
        stop();
        return Result::GivenUp;
    }
    ++m_step;
    m_waited = 0.0f;
    if (!isRunning()) {
        stop();
        return Result::Finished;
    }
    m_tap = RestingTap(m_steps[m_step]);
    return Result::Running;
}

} // namespace desktop

/*
 * Runs all its actions on one clock: startWithTarget starts every member, and update gives each
 * its own share of the elapsed seconds until its duration is reached. m_finished runs parallel to
 * m_actions and records which members need no more updates and no stop, so a short member ends
 * early while longer ones go on.
 */
#include "engine/base/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions)
        action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = t >= 1.0f ? static_cast<double>(m_duration) : static_cast<double>(t) * m_duration;
    Node* const target = m_target;
    // The target is compared on every pass because a member's update may stop this spawn, after
    // which the rest must not be updated.
    for (std::size_t i = 0; i < m_actions.size() && target && m_target == target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        const double duration = action->getDuration();
        // Members of 1 s and 3 s at t = 0.5 give now = 1.5: the first gets its final update, the
        // second gets 1.5 / 3 = 0.5. A zero duration always takes this branch, so the division
        // below has a divisor above zero.
        if (t >= 1.0f || now >= duration - kTimeEpsilon) {
            m_finished[i] = true;
            action->update(1.0f);
            if (m_target == target) action->stop();
        } else {
            action->update(static_cast<float>(std::clamp(now / duration, 0.0, 1.0)));
        }
    }
}

} // namespace engine

/*
 * Plays its actions in turn by converting the normalised time into seconds and comparing it with
 * start times that init adds up. startWithTarget rewinds to the first member; update then starts,
 * finishes and steps past as many members as the elapsed time covers. Only the member in progress
 * is ever started, so stop has at most one to end.
 */
#include "engine/base/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        m_startTimes.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions)
        action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // At the end the full duration is used as it is, so rounding in the product cannot leave the
    // last member short.
    const double now = t >= 1.0f ? static_cast<double>(m_duration) : static_cast<double>(t) * m_duration;
    Node* const target = m_target;
    while (m_current < m_actions.size() && m_target == target && target) {
        FiniteTimeAction* action = m_actions[m_current];
        const double start = m_startTimes[m_current];
        const double duration = action->getDuration();
        // Members of 1 s and 2 s at t = 0.5 give now = 1.5: the first finishes, the second starts
        // and gets (1.5 - 1) / 2 = 0.25. A member of zero length finishes as soon as it is
        // reached, so it never gets to the division.
        const bool finishes = t >= 1.0f || now >= start + duration - kTimeEpsilon;
        if (!finishes && now < start) break;
        if (!m_currentStarted) {
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        if (!finishes) {
            action->update(static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)));
            break;
        }
        action->update(1.0f);
        // A call-back may have stopped this sequence (its target is then cleared).
        if (m_target != target) return;
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

} // namespace engine

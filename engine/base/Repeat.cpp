/*
 * Plays an inner action several times by cutting its own 0-to-1 progress into equal rounds. init()
 * retains the inner action and stretches the duration over all rounds, and update() closes each
 * finished round before it starts the next. m_innerRunning lets stop() skip an inner action that
 * has already ended.
 */
#include "engine/base/Repeat.h"

#include <algorithm>
#include <cassert>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    assert(action);
    action->retain();
    m_inner = action;
    // Zero times counts as one, so the total never collapses to no rounds.
    m_times = std::max(1u, times);
    return initWithDuration(action->getDuration() * static_cast<float>(m_times));
}

Repeat::~Repeat() {
    m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
    m_innerRunning = true;
}

void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* const target = m_target;
    if (!target) return;
    // With 4 times, t = 0.625 gives 2.5 cycles: two rounds are closed at 1 and the third stands at
    // 0.5.
    const double cycles = t >= 1.0f ? static_cast<double>(m_times) : static_cast<double>(t) * m_times;
    while (m_completed < m_times && cycles >= m_completed + 1 - kTimeEpsilon) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
            m_innerRunning = true;
        }
        m_inner->update(1.0f);
        if (m_target != target) return; // stopped from a call-back
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
    if (m_completed >= m_times) return;
    if (!m_innerRunning) {
        m_inner->startWithTarget(target);
        m_innerRunning = true;
    }
    m_inner->update(static_cast<float>(std::clamp(cycles - m_completed, 0.0, 1.0)));
}

} // namespace engine

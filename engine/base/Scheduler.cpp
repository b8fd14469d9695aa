/*
 * Keeps a list of timers, each tied to a target and a key, and runs their callbacks as scaled time
 * passes. update() advances each live timer and runs it while it is due. Callbacks may schedule or
 * unschedule freely: during a pass, removal only marks a timer, and compact() drops the marked
 * ones once the outermost pass is over.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

namespace {
// Lets a timer run when rounding leaves its elapsed time a hair short of the due time.
constexpr double kDueSlack = 1e-6;
}

Scheduler::~Scheduler() {
    unscheduleAll();
}

// Skips removed timers, so a key can be scheduled again while its old timer still awaits
// compact().
Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) const {
    for (const auto& timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, bool retainTarget) {
    if (!callback || !target) return;
    if (Timer* old = find(key, target)) remove(*old);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    // Interval 0.5 with delay 2 falls due at 2, 2.5, 3; without a delay the first run waits one
    // interval.
    timer->nextDue = delay > 0.0f ? delay : timer->interval;
    timer->paused = paused;
    // A timer added from a callback carries the current pass number, so update() leaves it until
    // the next pass.
    timer->generation = m_updating ? m_generation : 0;
    timer->retained = retainTarget;
    if (retainTarget) target->retain();
    m_timers.push_back(std::move(timer));
}

void Scheduler::remove(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    m_needsCompact = true;
    if (!m_updating) compact();
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Timer* timer = find(key, target)) remove(*timer);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    const bool wasUpdating = m_updating;
    // Keeps remove() from compacting, which would shift the list under this loop; the old value is
    // restored so that a call from a callback leaves compaction to update().
    m_updating = true;
    for (const auto& timer : m_timers) {
        if (timer->target == target) remove(*timer);
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const Ref* target) {
    for (const auto& timer : m_timers) {
        if (timer->target == target) timer->paused = true;
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (const auto& timer : m_timers) {
        if (timer->target == target) timer->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const auto& timer : m_timers) {
        // The first live timer answers for the target; a target without one counts as not paused.
        if (!timer->removed && timer->target == target) return timer->paused;
    }
    return false;
}

void Scheduler::update(float dt) {
    const double step = static_cast<double>(std::max(0.0f, dt)) * m_timeScale;
    const bool wasUpdating = m_updating;
    m_updating = true;
    ++m_generation;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        // Indexing survives a callback that grows the list, and the timer itself stays put on the
        // heap.
        Timer* timer = m_timers[i].get();
        if (timer->removed || timer->paused || timer->generation == m_generation) continue;
        RefPtr<Ref> keepTarget(timer->target);
        timer->elapsed += step;
        // Several runs fall due in one frame only when the step is longer than the interval.
        while (!timer->removed && !timer->paused && timer->elapsed >= timer->nextDue - kDueSlack) {
            // With interval 0.1, a first step of 0.25 runs the callback twice; the second run
            // receives 0, as lastRun has already caught up.
            const float sinceLast = static_cast<float>(timer->elapsed - timer->lastRun);
            timer->lastRun = timer->elapsed;
            ++timer->timesRun;
            // `repeat` counts the runs after the first: 2 means three runs. The last one is marked
            // removed before its callback, which may therefore schedule the same key anew.
            const bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
            if (last) remove(*timer);
            // A timer removed or replaced from inside its callback stays allocated until compact().
            timer->callback(sinceLast);
            if (timer->interval <= 0.0) {
                timer->nextDue = timer->elapsed + step; // once per frame
                break;
            }
            // Counting from the due time rather than the elapsed time keeps late frames from
            // adding drift.
            timer->nextDue += timer->interval;
        }
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

std::size_t Scheduler::getNumberOfActiveSchedules() const {
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), [](const auto& timer) {
        return !timer->removed && !timer->paused;
    }));
}

double Scheduler::getTimeToNextDue() const {
    double best = -1.0;
    for (const auto& timer : m_timers) {
        if (timer->removed || timer->paused) continue;
        // Converts to unscaled seconds: 0.5 left at time scale 2 is 0.25. The floor avoids
        // dividing by zero when time stands still, and -1 is returned if no timer is waiting.
        const double due = std::max(0.0, (timer->nextDue - timer->elapsed) / std::max(1e-9f, m_timeScale));
        if (best < 0.0 || due < best) best = due;
    }
    return best;
}

void Scheduler::compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    std::vector<std::unique_ptr<Timer>> dropped;
    // A stable partition keeps the remaining timers in the order they were scheduled, which is
    // also the order they run in.
    auto split =
        std::stable_partition(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->removed; });
    std::move(split, m_timers.end(), std::back_inserter(dropped));
    m_timers.erase(split, m_timers.end());
    // Released after the list is consistent: a target deleted here may call back into the scheduler.
    for (auto& timer : dropped) {
        // Copied out because the timer, with its callback, is destroyed before the target is
        // released.
        Ref* target = timer->retained ? timer->target : nullptr;
        timer.reset();
        if (target) target->release();
    }
}

void Scheduler::unscheduleAll() {
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (const auto& timer : m_timers)
        remove(*timer);
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

} // namespace engine

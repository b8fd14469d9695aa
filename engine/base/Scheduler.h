// Calls functions at intervals on behalf of a target. Owns the callbacks and retains each target
// while it has a schedule, so a target lives as long as something is scheduled on it. Callbacks
// may schedule and unschedule anything, including themselves; a schedule added during an update
// first counts time on the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler final {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs `callback` `repeat` + 1 times (kRepeatForever: until unscheduled): first `delay`
    // seconds from now when delay > 0, otherwise one `interval` from now (0 = next frame), then
    // every `interval`. Scheduling a key that `target` already has replaces that schedule.
    // Without `retainTarget` the target must unschedule itself before it is destroyed (a node's
    // own per-frame update does so).
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key, bool retainTarget = true);
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every schedule; `dt` is multiplied by the time scale first.
    void update(float dt);
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Schedules that are not paused.
    std::size_t getNumberOfActiveSchedules() const;
    // Seconds until the next unpaused schedule is due (0 for every-frame ones), or a negative
    // value when nothing is scheduled.
    double getTimeToNextDue() const;

    // Drops every schedule (the Director's reset).
    void unscheduleAll();

private:
    struct Timer {
        Callback callback;
        Ref* target = nullptr; // retained while the timer exists, when `retained`
        bool retained = true;
        std::string key;
        double interval = 0.0;
        double nextDue = 0.0; // seconds of elapsed at which the next run is due
        double elapsed = 0.0;
        double lastRun = 0.0;
        unsigned repeat = kRepeatForever;
        unsigned timesRun = 0;
        bool paused = false;
        bool removed = false;
        std::uint64_t generation = 0;
    };
    Timer* find(const std::string& key, const Ref* target) const;
    void remove(Timer& timer);
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::uint64_t m_generation = 1;
    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace engine

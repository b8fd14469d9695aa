/*
 * Callables pass between threads through one mutex-guarded vector, and the lock is held only while
 * data moves in or out.
 */
#include "engine/base/MainThreadTasks.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::main_thread {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::function<void()> wakeUp;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

} // namespace

void post(std::function<void()> task) {
    // Calling an empty function in runTasks() would throw std::bad_function_call.
    if (!task) return;
    Queue& q = queue();
    std::function<void()> wakeUp;
    {
        const std::lock_guard lock(q.mutex);
        q.tasks.push_back(std::move(task));
        wakeUp = q.wakeUp;
    }
    // The hook runs from a copy after unlocking, so it can call hasTasks() without deadlocking.
    if (wakeUp) wakeUp();
}

bool hasTasks() {
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    return !q.tasks.empty();
}

void runTasks() {
    Queue& q = queue();
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(q.mutex);
        // After the swap, a task that posts appends to q.tasks, not to the vector being iterated.
        tasks.swap(q.tasks);
    }
    for (auto& task : tasks)
        task();
}

void setWakeUp(std::function<void()> wakeUp) {
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    q.wakeUp = std::move(wakeUp);
}

} // namespace engine::main_thread

// MainThreadTasks: work another thread hands over to the engine's main thread. A task posted from
// any thread runs at the start of the next frame (Director::mainLoop), after the tasks posted before
// it; a frame loop that sleeps waiting for input is woken through the wake-up hook its driver sets.
// Process-wide; the queue owns the tasks until they have run. Tasks survive Director::reset(): one
// posted is owed until a frame runs it.
#pragma once

#include <functional>

namespace engine::main_thread {

// Any thread: queues `task` for the main thread and wakes the frame loop.
void post(std::function<void()> task);
// Whether a task waits (the frame loop has work now).
bool hasTasks();
// Main thread, once a frame: runs the tasks queued so far; ones they post wait for the next frame.
void runTasks();
// The frame driver's way to end its wait for input early. It is called on the posting thread, so it
// must be safe there (the window's pushes an event). Empty: none (drivers that never sleep).
void setWakeUp(std::function<void()> wakeUp);

} // namespace engine::main_thread

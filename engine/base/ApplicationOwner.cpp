#include "engine/base/ApplicationOwner.h"

#include <utility>

namespace engine {

namespace {
// Destroyed at exit like any static. The stores an application's destructor writes out are never
// destroyed at exit, so they are still there when it runs.
std::unique_ptr<Application>& slot() {
    static std::unique_ptr<Application> held;
    return held;
}
} // namespace

void ApplicationOwner::replace(std::unique_ptr<Application> application) {
    // The new instance is in place before the old one's destructor runs.
    std::unique_ptr<Application> previous = std::exchange(slot(), std::move(application));
    previous.reset();
}

Application* ApplicationOwner::get() {
    return slot().get();
}

} // namespace engine

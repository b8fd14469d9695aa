#include "desktop/StopSignals.h"

#include <csignal>

namespace desktop {
namespace {

volatile std::sig_atomic_t s_stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    s_stopSignal = signal;
}

} // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait ends early, and the loop sees the request sooner.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool stopRequested() {
    return s_stopSignal != 0;
}

int stopSignal() {
    return static_cast<int>(s_stopSignal);
}

} // namespace desktop

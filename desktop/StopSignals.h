// The process's answer to the signals that end a run: SIGTERM and SIGINT ask the running loop to stop
// at the end of its frame, so that the game is saved and the program exits cleanly, and SIGXFSZ is
// ignored, so that a write past the file-size limit fails (and is reported) like any other instead of
// killing the program. Process-wide state; install once, from main().
#pragma once

namespace desktop {

// Installs the handlers above.
void installStopSignals();
// True once SIGTERM or SIGINT has arrived.
bool stopRequested();
// The signal that asked to stop; 0 when none did.
int stopSignal();

} // namespace desktop

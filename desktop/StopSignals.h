// The process's answer to the signals that end a run: SIGTERM, SIGINT and SIGHUP (the terminal that
// started the program closed) ask the running loop to stop at the end of its frame, so that the game is
// saved and the program exits cleanly, and SIGXFSZ is ignored, so that a write past the file-size
// limit fails (and is reported) like any other instead of killing the program. SIGQUIT keeps its
// default: it ends the program at once with a core dump, as a kill does, for a developer who wants
// one. Process-wide state; install once, from main().
#pragma once

namespace desktop {

// Installs the handlers above.
void installStopSignals();
// True once SIGTERM, SIGINT or SIGHUP has arrived.
bool stopRequested();
// The signal that asked to stop; 0 when none did.
int stopSignal();

} // namespace desktop

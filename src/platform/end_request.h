// A request to end the program quietly, raised by a signal and acted on between two steps.
//
// The screensaver is stopped by SIGTERM, SIGINT or SIGHUP. Their handler only raises the request;
// the waits and the end of each frame act on it (EndProgram with its exit code), and no further
// step of the show runs. The signal cuts a wait's sleep short, so the program ends at once from
// wherever it waits, and otherwise at the end of the frame in progress: pelmorix-saver has exited
// about 5 ms after the signal (tests/e2e/test_saver_signals.sh writes the figures). Where it
// cannot act, inside a call that waits for a display server that does not answer, the handler's
// watchdog ends it within 100 ms (end_watchdog.h). The show in its own window never raises it.
#pragma once

namespace platform {

// Raises the request to end with `exitCode`; safe to call from a signal handler.
void RequestEnd(int exitCode);

// Ends the program (EndProgram) when the request is raised, which it takes, as the reading of a
// key takes the break; returns otherwise.
void EndIfRequested();

// SIGTERM, SIGINT and SIGHUP raise the request to end with exit code 0 (posix/end_signals.cpp);
// on Windows the console's Ctrl+C, Ctrl+Break and closing do.
void EndQuietlyOnSignals();

}  // namespace platform

// The last resort of an end that a signal asks for: the screensaver's SIGTERM, SIGINT and SIGHUP
// (end_request.h) and the break from the terminal in the window show (keyboard.h).
//
// The program acts on such a request in its waits and at the end of every frame. But it may be
// inside a call that waits for the display server (a server that is stopped, or grabbed by another
// client), where it cannot act; the server's library sits in poll() there and restarts it after a
// signal. So the signal's handler also arms a watchdog: a thread of its own, asleep until then,
// which ends the process itself with the request's exit code, after the program's last words,
// unless the program's own end has come within kEndGraceMs of the signal. The handlers' installers
// start it. On Windows the console's Ctrl+C, Ctrl+Break and closing arm it, and the screensaver's
// own endings (a key, the mouse, its preview's window gone): the program's thread may be held in a
// modal loop or a write that waits. What the watchdog knows (whether it was armed, with which
// exit code and last words, whether the program's end came first) is kept in end_watchdog.cpp;
// the thread, its wake-up and the end of the process are the system's, one file for each:
// posix/end_watchdog.cpp, win32/system/end_watchdog.cpp.
#pragma once

namespace platform {

// How long the watchdog leaves the program to end by itself after the signal.
inline constexpr int kEndGraceMs = 40;

// Starts the watchdog's thread, once; it takes none of the program's signals.
void StartEndWatchdog();

// From a signal handler (async-signal-safe), or any thread: unless DisarmEndWatchdog is called
// within kEndGraceMs, the watchdog calls `lastWords` (when not null, on its own thread) and ends
// the process with `exitCode`. The first arming counts.
void ArmEndWatchdog(int exitCode, void (*lastWords)());

// Whether a signal has asked the program to end: then the display server may not be answering,
// and the program's own end says nothing more to it.
bool SignalAskedToEnd();

// The program's own end is done; the watchdog no longer acts.
void DisarmEndWatchdog();

// The system's half, for posix/ and win32/system/ alone.
//
// Starts the thread, which sleeps until WakeEndWatchdog, then until kEndGraceMs after that call,
// then calls EndAfterGrace. False when it could not be started.
bool StartEndWatchdogThread();
// From a signal handler (async-signal-safe), or any thread: the thread's sleep ends.
void WakeEndWatchdog();
// Ends the process at once with `exitCode`: no exit handlers, since the program's thread may be
// inside any library, holding its locks.
void EndProcessAtOnce(int exitCode);
// What the thread does once the grace is over: nothing when the program's own end has come,
// else the last words and the end of the process.
void EndAfterGrace();

}  // namespace platform

/*
 * Holds a pending end in two flags that a signal handler can set, and ends the program only when
 * its own code polls them.
 */
#include "platform/end_request.h"

#include <csignal>

#include "platform/end_watchdog.h"
#include "platform/runtime.h"

namespace platform {

namespace {

volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t endCode = 0;

void OnEndSignal(int) {
  RequestEnd(0);
  ArmEndWatchdog(0, nullptr);
}

}  // namespace

void RequestEnd(int exitCode) {
  // The code is stored first, so that a raised flag already has its code beside it.
  endCode = exitCode;
  endRequested = 1;
}

void EndIfRequested() {
  if (endRequested != 0) EndProgram(endCode);
}

void EndQuietlyOnSignals() {
  // Started before the handlers are installed, since the first signal may arm it at once.
  StartEndWatchdog();
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

void ResetEndRequest() {
  endRequested = 0;
  endCode = 0;
}

}  // namespace platform

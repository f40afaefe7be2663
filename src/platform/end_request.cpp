/*
 * Passes an exit code from a signal handler to the program's own steps through two flags.
 */
#include "platform/end_request.h"

#include <csignal>

#include "platform/runtime.h"

namespace platform {

namespace {

volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t endCode = 0;

}  // namespace

void RequestEnd(int exitCode) {
  // Stored before the flag, so a raised flag finds its code set.
  endCode = exitCode;
  endRequested = 1;
}

void EndIfRequested() {
  if (endRequested == 0) return;
  endRequested = 0;
  EndProgram(endCode);
}

}  // namespace platform

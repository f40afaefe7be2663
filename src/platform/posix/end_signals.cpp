// The end signals of POSIX systems as a request to end quietly (end_request.h), with the end
// watchdog armed for a program that cannot act on it (end_watchdog.h).
#include <csignal>
#include <initializer_list>

#include "platform/end_request.h"
#include "platform/end_watchdog.h"

namespace platform {

namespace {

void OnEndSignal(int) {
  RequestEnd(0);
  ArmEndWatchdog(0, nullptr);
}

}  // namespace

void EndQuietlyOnSignals() {
  StartEndWatchdog();
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

}  // namespace platform

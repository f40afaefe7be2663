// The end signals of POSIX systems as a request to end quietly (end_request.h).
#include <csignal>
#include <initializer_list>

#include "platform/end_request.h"

namespace platform {

namespace {

void OnEndSignal(int) {
  RequestEnd(0);
}

}  // namespace

void EndQuietlyOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal, &action, nullptr);
}

}  // namespace platform

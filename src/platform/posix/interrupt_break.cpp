// The terminal's Ctrl-C as the break key on POSIX systems: the SIGINT handler.
#include <csignal>

#include "platform/end_watchdog.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

void OnInterrupt(int, siginfo_t* info, void*) {
  // The terminal's line discipline sends its SIGINT from the kernel; kill(1) and the like do not.
  RaiseConsoleBreak(info != nullptr && info->si_code == SI_KERNEL);
}

}  // namespace

void CatchInterruptAsBreak() {
  StartEndWatchdog();
  struct sigaction action {};
  action.sa_sigaction = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform

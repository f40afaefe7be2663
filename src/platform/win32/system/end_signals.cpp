// The console's Ctrl+C, Ctrl+Break and closing as a request to end quietly on Windows
// (end_request.h), with the end watchdog armed for a program that cannot act on it
// (end_watchdog.h). The system calls the handler on a thread of its own.
#include <windows.h>

#include "platform/end_request.h"
#include "platform/end_watchdog.h"

namespace platform {

namespace {

BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      RequestEnd(0);
      ArmEndWatchdog(0, nullptr);
      // A closing console ends the process once this returns; a moment lets the program's
      // thread end first, or the watchdog end it.
      if (event == CTRL_CLOSE_EVENT) Sleep(200);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void EndQuietlyOnSignals() {
  StartEndWatchdog();
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace platform

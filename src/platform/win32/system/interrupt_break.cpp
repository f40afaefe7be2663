// The console's Ctrl+C and Ctrl+Break as the break key on Windows. The system calls the handler
// on a thread of its own; it raises the request, which the program's thread acts on, and arms the
// end watchdog for a thread that cannot (held in the modal loop of a window being moved or sized,
// or in a write that waits). A Windows console does not echo Ctrl+C: the break writes "^C".
#include <windows.h>

#include "platform/end_watchdog.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  RaiseConsoleBreak(false);
  return TRUE;
}

}  // namespace

void CatchInterruptAsBreak() {
  StartEndWatchdog();
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace platform

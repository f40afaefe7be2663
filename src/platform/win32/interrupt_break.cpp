// The console's Ctrl+C and Ctrl+Break as the break key on Windows. The system calls the handler
// on a thread of its own; it only raises the request, which the program's thread acts on.
#include <windows.h>

#include "platform/keyboard.h"

namespace platform {

namespace {

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  RaiseBreak();
  return TRUE;
}

}  // namespace

void CatchInterruptAsBreak() {
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace platform

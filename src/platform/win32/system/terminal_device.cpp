// The console's terminal on Windows: a console window that takes escape sequences once asked to
// (virtual terminal processing, Windows 10 and later). A Windows console does not echo Ctrl+C.
#include "platform/terminal_device.h"

#include "platform/win32/system/std_handle.h"

namespace platform {

bool IsTerminalDevice(int fd) {
  const HANDLE handle = win32::HandleOf(fd);
  DWORD mode = 0;
  if (!win32::IsConsole(handle) || GetConsoleMode(handle, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  // An older console would show the sequences as text: then it is written to as a file is.
  return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool DeviceEchoesControlKeys(int) {
  return false;
}

}  // namespace platform

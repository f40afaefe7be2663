/*
 * Turns descriptors into Windows handles and tells consoles from other handles; 0 to 2 are looked
 * up on each call, so a later SetStdHandle counts.
 */
#include "platform/win32/std_handle.h"

#include <io.h>

namespace platform::win32 {

HANDLE HandleOf(int fd) {
  switch (fd) {
    case 0:
      return GetStdHandle(STD_INPUT_HANDLE);
    case 1:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case 2:
      return GetStdHandle(STD_ERROR_HANDLE);
    default:
      return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  }
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace platform::win32

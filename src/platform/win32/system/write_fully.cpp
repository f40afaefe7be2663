// Writing on Windows: a console gets the text as UTF-16 (WriteConsoleW), so that UTF-8 paths
// show as written; a file or a pipe gets the bytes as they are, with no translation of line ends.
// A pipe handed over set not to wait (PIPE_NOWAIT, a state its other holders share) takes nothing
// while it is full: its reader is waited for, as a pipe that waits would, without changing the
// state under the others.
#include "platform/write_fully.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/win32/system/std_handle.h"
#include "platform/win32/system/wide_text.h"

namespace platform {

namespace {

int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

int WriteConsoleText(HANDLE console, std::string_view text) {
  const std::wstring wide = win32::Widen(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(rest.size(), 1 << 14));
    if (!WriteConsoleW(console, rest.data(), chunk, &written, nullptr)) {
      return ErrorNumber(GetLastError());
    }
    if (written == 0) return EIO;
    rest.remove_prefix(written);
  }
  return 0;
}

// True when `handle` is a pipe set not to wait when it is full.
bool IsPipeThatDoesNotWait(HANDLE handle) {
  DWORD state = 0;
  return GetFileType(handle) == FILE_TYPE_PIPE &&
         GetNamedPipeHandleStateW(handle, &state, nullptr, nullptr, nullptr, nullptr, 0) &&
         (state & PIPE_NOWAIT) != 0;
}

}  // namespace

int WriteFully(int fd, std::string_view text) {
  const HANDLE handle = win32::HandleOf(fd);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return EBADF;
  if (win32::IsConsole(handle)) return WriteConsoleText(handle, text);
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1 << 30));
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr)) {
      return ErrorNumber(GetLastError());
    }
    // Nothing taken for a non-empty text: the pipe that does not wait is full, and gets a
    // millisecond for its reader (a reader that has gone makes the next write fail); any other
    // handle will take no more.
    if (written == 0 && IsPipeThatDoesNotWait(handle)) {
      Sleep(1);
      continue;
    }
    if (written == 0) return EIO;
    text.remove_prefix(written);
  }
  return 0;
}

}  // namespace platform

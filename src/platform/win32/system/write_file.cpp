// The files a program writes, on Windows: CreateFileW on the path in UTF-16, then a file
// descriptor of the C runtime in binary mode, so that every byte is written as it is. Where a
// POSIX system has a FIFO, Windows has a named pipe (\\.\pipe\NAME), which its reader makes: a
// pipe not made yet, or with no instance free, is one that no one reads yet (ENXIO).
#include "platform/write_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string_view>

#include "platform/win32/system/std_handle.h"
#include "platform/win32/system/wide_text.h"

namespace platform {

namespace {

int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    default:
      return EIO;
  }
}

DWORD Disposition(WriteOpening how) {
  switch (how) {
    case WriteOpening::kExisting:
      return OPEN_EXISTING;
    case WriteOpening::kNew:
      return CREATE_NEW;
    case WriteOpening::kAny:
      break;
  }
  return OPEN_ALWAYS;  // never CREATE_ALWAYS: what is there is emptied only by EmptyFile
}

}  // namespace

int OpenToWrite(const std::string& path, WriteOpening how) {
  const std::wstring wide = win32::Widen(path);
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, Disposition(how), FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (IsFifo(path) && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PIPE_BUSY)) {
      errno = ENXIO;
    } else if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      // A folder cannot be opened so, and says only that access was denied.
      errno = EISDIR;
    } else {
      errno = ErrorNumber(error);
    }
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(file);
  return fd;
}

bool IsFifo(const std::string& path) {
  // \\.\pipe\ in either kind of slash and any case, as CreateFileW takes it.
  constexpr std::string_view kPipes = "\\\\.\\pipe\\";
  if (path.size() <= kPipes.size()) return false;
  for (size_t i = 0; i < kPipes.size(); ++i) {
    char c = path[i] == '/' ? '\\' : path[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kPipes[i]) return false;
  }
  return true;
}

std::string_view FifoName() {
  return "named pipe";
}

int EmptyFile(int fd) {
  const HANDLE handle = win32::HandleOf(fd);
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
    return ErrorNumber(GetLastError());
  return 0;
}

void RemoveFile(const std::string& path) {
  DeleteFileW(win32::Widen(path).c_str());
}

}  // namespace platform

// Opening a regular file to read on Windows: CreateFileW on the path in UTF-16, then a file
// descriptor of the C runtime in binary mode, so that reading sees every byte as it is (no
// line-end translation, no end at code 26).
#include "platform/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/win32/system/system_error.h"
#include "platform/win32/system/wide_text.h"

namespace platform {

namespace {

// Why a file cannot be opened, in the user's terms.
std::string OpenFailure(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "there is no such file";
    case ERROR_ACCESS_DENIED:
      return "no permission to read it";
    case ERROR_SHARING_VIOLATION:
      return "another program holds it open";
    default:
      break;
  }
  return win32::SystemErrorReason(error);
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& why) {
  const std::wstring wide = win32::Widen(path);
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A directory cannot be opened so, and says only that access was denied.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      why = "it is a directory, not a regular file";
    } else {
      why = OpenFailure(error);
    }
    return -1;
  }
  // A device (NUL, CON, a serial port) or a pipe is no file of settings.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "it is not a regular file";
    CloseHandle(file);
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    why = std::strerror(errno);
    CloseHandle(file);
  }
  return fd;
}

}  // namespace platform

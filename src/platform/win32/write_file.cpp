// The files a program writes, on Windows: CreateFileW on the path in UTF-16, then a file
// descriptor of the C runtime in binary mode, so that every byte is written as it is. A file is
// known by its volume's serial number and its index on the volume.
#include "platform/write_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/win32/std_handle.h"
#include "platform/win32/wide_text.h"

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

}  // namespace

int OpenToWrite(const std::string& path, bool onlyNew) {
  const HANDLE file =
      CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, onlyNew ? CREATE_NEW : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = ErrorNumber(GetLastError());
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(file);
  return fd;
}

bool IdentifyFile(int fd, FileIdentity& identity) {
  const HANDLE handle = win32::HandleOf(fd);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  identity = {};
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      identity.characterDevice = true;
      return true;
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      if (!GetFileInformationByHandle(handle, &info)) return false;
      identity.device = info.dwVolumeSerialNumber;
      identity.file = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
      identity.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
      return true;
    }
    default:
      // A pipe has no number that two handles of it share.
      return false;
  }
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

// What a file descriptor leads to on Windows (file_identity.h): a file by its volume's serial
// number and its index on the volume, which every name of it shares (another case, a short 8.3
// name, a hard link); a console or NUL as a character device.
#include "platform/file_identity.h"

#include <windows.h>

#include "platform/win32/system/std_handle.h"

namespace platform {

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

}  // namespace platform

// What a file descriptor leads to on POSIX systems (file_identity.h): fstat.
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace platform {

bool IdentifyFile(int fd, FileIdentity& identity) {
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return false;
  identity.device = static_cast<uint64_t>(info.st_dev);
  identity.file = static_cast<uint64_t>(info.st_ino);
  identity.regular = S_ISREG(info.st_mode);
  identity.characterDevice = S_ISCHR(info.st_mode);
  return true;
}

}  // namespace platform

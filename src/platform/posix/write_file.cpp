// The files a program writes, on POSIX systems (open, fstat, ftruncate, unlink).
#include "platform/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int OpenToWrite(const std::string& path, bool onlyNew) {
  return open(path.c_str(), O_WRONLY | O_CREAT | (onlyNew ? O_EXCL : 0) | O_CLOEXEC, 0666);
}

bool IdentifyFile(int fd, FileIdentity& identity) {
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return false;
  identity.device = static_cast<uint64_t>(info.st_dev);
  identity.file = static_cast<uint64_t>(info.st_ino);
  identity.regular = S_ISREG(info.st_mode);
  identity.characterDevice = S_ISCHR(info.st_mode);
  return true;
}

int EmptyFile(int fd) {
  return ftruncate(fd, 0) == 0 ? 0 : errno;
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
}

}  // namespace platform

// The files a program writes, on POSIX systems (open, stat, fcntl, ftruncate, unlink).
#include "platform/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int OpenToWrite(const std::string& path, WriteOpening how) {
  const int create = how == WriteOpening::kExisting ? 0
                     : how == WriteOpening::kNew    ? O_CREAT | O_EXCL
                                                    : O_CREAT;
  // Without blocking, so that a FIFO without a reader gives ENXIO at once; then blocking again
  // for the writes.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | create, 0666);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool IsFifo(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

std::string_view FifoName() {
  return "FIFO";
}

int EmptyFile(int fd) {
  return ftruncate(fd, 0) == 0 ? 0 : errno;
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
}

}  // namespace platform

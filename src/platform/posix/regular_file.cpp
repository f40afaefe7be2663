// Opening a regular file to read on POSIX systems (open with O_NONBLOCK, fstat).
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Why a file cannot be opened, in the user's terms.
std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return "there is no such file";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case EACCES:
      return "no permission to read it";
    default:
      return std::strerror(error);
  }
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = OpenFailure(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "it is a directory, not a regular file"
                                : "it is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace platform

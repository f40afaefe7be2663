// Reading and closing a file descriptor on POSIX systems (read, close).
#include "platform/file_io.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int ReadFromFile(int fd, char* buffer, size_t size, size_t& count) {
  count = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n >= 0) {
      count = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int CloseFile(int fd) {
  return close(fd) == 0 ? 0 : errno;
}

}  // namespace platform

// Reading and closing a file descriptor of the C runtime on Windows (_read, _close), in the
// binary mode that regular_file.cpp and write_file.cpp open in.
#include "platform/file_io.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform {

int ReadFromFile(int fd, char* buffer, size_t size, size_t& count) {
  count = 0;
  const int n = _read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
  if (n < 0) return errno;
  count = static_cast<size_t>(n);
  return 0;
}

int CloseFile(int fd) {
  return _close(fd) == 0 ? 0 : errno;
}

}  // namespace platform

#include "platform/write_fully.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Waits until `fd` takes more; 0, or the error of the wait. What made it ready (room, or an end
// such as a reader that has gone) the next write tells.
int WaitUntilWritable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

int WriteFully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A descriptor set not to block (a pipe handed over so by the parent, which shares that
    // setting with us) refuses when it is full: wait for its reader instead, as a blocking write
    // would.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const int error = WaitUntilWritable(fd); error != 0) return error;
      continue;
    }
    if (n < 0) return errno;
    // Nothing taken for a non-empty text: the descriptor will take no more.
    if (n == 0) return EIO;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace platform

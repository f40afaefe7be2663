// The standard streams held on POSIX systems (standard_streams.h): fcntl, /dev/null, dup2.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Whether `fd` is closed; if so, /dev/null is put on it, readable only for an output and
// writable only for the input.
bool HoldIfClosed(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  const int held = open("/dev/null", (fd == kStandardInput ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
  // The lower numbers are open, so open() gives `fd` itself; anything else is moved there.
  if (held >= 0 && held != fd) {
    dup2(held, fd);
    close(held);
  }
  return true;
}

}  // namespace

ClosedStreams HoldClosedStandardStreams() {
  ClosedStreams closed;
  // In this order, so that each open() finds the numbers below its own taken.
  closed.input = HoldIfClosed(kStandardInput);
  closed.output = HoldIfClosed(kStandardOutput);
  closed.error = HoldIfClosed(kStandardError);
  return closed;
}

}  // namespace platform

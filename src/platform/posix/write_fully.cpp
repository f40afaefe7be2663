#include "platform/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int WriteFully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Nothing taken for a non-empty text: the descriptor will take no more.
    if (n == 0) return EIO;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace platform

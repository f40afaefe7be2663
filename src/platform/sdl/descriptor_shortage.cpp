#include "platform/sdl/descriptor_shortage.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// The descriptors that reaching a display takes at the most: the connection, SDL's second one
// and the session bus, with one to spare.
constexpr int kDisplayDescriptors = 4;

// How many more descriptors the process may open, counted up to kDisplayDescriptors: copies of
// standard error (always open, standard_streams.h) until the process's limit refuses one.
int FreeDescriptors() {
  int taken[kDisplayDescriptors];
  int count = 0;
  bool limited = false;
  while (count < kDisplayDescriptors && !limited) {
    const int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) {
      taken[count++] = fd;
    } else {
      limited = errno == EMFILE;
      if (!limited) break;
    }
  }
  for (int i = 0; i < count; ++i)
    close(taken[i]);
  return limited ? count : kDisplayDescriptors;
}

}  // namespace

std::string DescriptorShortage() {
  if (FreeDescriptors() >= kDisplayDescriptors) return {};
  std::string why = "too few file descriptors are free to reach the display";
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    why += ": the program may have " + std::to_string(limit.rlim_cur) +
           " files open at once (ulimit -n)";
  return why;
}

}  // namespace platform

// The program's own file and name on POSIX systems: /proc/self/exe, and the name it was started
// by.
#include <errno.h>
#include <unistd.h>

#include <string>

#include "platform/runtime.h"

namespace platform {

std::string ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
  return std::string(path, static_cast<size_t>(n));
}

std::string ProgramName() {
  return program_invocation_short_name;
}

std::string_view DirectoryPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

}  // namespace platform

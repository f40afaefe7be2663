// The user's own configuration file on POSIX systems (user_config.h): the environment, stat.
#include "platform/user_config.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

UserConfigVariables ReadUserConfigVariables() {
  return {std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")};
}

bool HasUserConfigFile() {
  return true;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

}  // namespace platform

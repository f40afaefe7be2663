#include "config/config_lookup.h"

#include <sys/stat.h>

#include <cstdlib>

#include "config/config_file.h"
#include "platform/runtime.h"

namespace config {

std::string UserConfigPath(const char* xdgConfigHome, const char* home) {
  std::string base;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home != nullptr && home[0] == '/') {
    // A relative HOME would make the place depend on the current directory.
    base = home;
    if (base.back() != '/') base += '/';
    base += ".config";
  } else {
    return {};
  }
  if (base.back() != '/') base += '/';
  return base + "pelmorix/pelmorix.cfg";
}

std::string LookUpConfigPath(const char* xdgConfigHome, const char* home,
                             std::string_view programPath,
                             const std::function<bool(const std::string&)>& exists) {
  const std::string user = UserConfigPath(xdgConfigHome, home);
  if (!user.empty() && exists(user)) return user;
  return ConfigFilePath(programPath);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string DefaultConfigPath() {
  return LookUpConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                          platform::ProgramPath(), PathExists);
}

}  // namespace config

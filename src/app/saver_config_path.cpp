/*
 * Falls through from the given path to the user's to the program's. Only the user's is tested for
 * existence, so a given path is returned even when nothing is there.
 */
#include "app/saver_config_path.h"

#include <sys/stat.h>

#include "config/config_file.h"

namespace app {

std::string UserConfigPath(const char* xdgConfigHome, const char* home) {
  std::string base;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home != nullptr && home[0] != '\0') {
    base = home;
    // With home "/home/u/" or "/home/u" the result is the same:
    // "/home/u/.config/pelmorix/pelmorix.cfg".
    if (base.back() != '/') base += '/';
    base += ".config";
  } else {
    return {};
  }
  // Both branches above leave base non-empty, which back() needs.
  if (base.back() != '/') base += '/';
  return base + "pelmorix/pelmorix.cfg";
}

std::string SaverConfigPath(const std::string& given, const char* xdgConfigHome, const char* home,
                            std::string_view programPath,
                            const std::function<bool(const std::string&)>& exists) {
  if (!given.empty()) return given;
  const std::string user = UserConfigPath(xdgConfigHome, home);
  if (!user.empty() && exists(user)) return user;
  return config::ConfigFilePath(programPath);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // A directory passes too, so true does not promise a readable file.
  return stat(path.c_str(), &info) == 0;
}

}  // namespace app

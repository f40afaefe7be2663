/*
 * Chooses a configuration path without opening the file. The environment and the existence test
 * are passed in as arguments, so the choice itself depends on nothing else; DefaultConfigPath
 * supplies the real ones.
 */
#include "config/config_lookup.h"

#include "config/config_file.h"
#include "platform/runtime.h"
#include "platform/user_config.h"

namespace config {

std::string UserConfigPath(const char* xdgConfigHome, const char* home) {
  std::string base;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home != nullptr && home[0] == '/') {
    // A relative HOME would make the place depend on the current directory.
    base = home;
    // A HOME of "/" gives "/.config", and "/home/ann" gives "/home/ann/.config".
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
  // An empty path means there is no user's place, so it is not tested. The fallback is returned
  // without a test, and its absence shows only on opening.
  if (!user.empty() && exists(user)) return user;
  return ConfigFilePath(programPath);
}

std::string DefaultConfigPath() {
  const platform::UserConfigVariables variables = platform::ReadUserConfigVariables();
  return LookUpConfigPath(variables.xdgConfigHome, variables.home, platform::ProgramPath(),
                          platform::PathExists);
}

}  // namespace config

// Which configuration file the screensaver reads. A screensaver is installed once for the whole
// system, so each user may keep settings of their own in the usual place for them.
//
// In this order: the file given with --config; $XDG_CONFIG_HOME/pelmorix/pelmorix.cfg when it
// exists ($HOME/.config/pelmorix/pelmorix.cfg when XDG_CONFIG_HOME is not set, empty or not an
// absolute path); else pelmorix.cfg beside the program, as the show reads it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

// The user's own configuration file, or empty when neither variable gives a place for it.
// `xdgConfigHome` and `home` are the variables' values, nullptr when not set.
std::string UserConfigPath(const char* xdgConfigHome, const char* home);

// The file to read: `given` when not empty, else the user's own when `exists` says so, else the
// one beside the program at `programPath`.
std::string SaverConfigPath(const std::string& given, const char* xdgConfigHome, const char* home,
                            std::string_view programPath,
                            const std::function<bool(const std::string&)>& exists);

// Whether anything is at `path` (following links); the `exists` of the program.
bool PathExists(const std::string& path);

}  // namespace app

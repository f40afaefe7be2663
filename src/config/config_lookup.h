// Where a program looks for its configuration file when it is given none.
//
// Every program (the show, the recorder, the screensaver) reads, in this order:
// $XDG_CONFIG_HOME/pelmorix/pelmorix.cfg when it exists ($HOME/.config/pelmorix/pelmorix.cfg when
// XDG_CONFIG_HOME is not set, empty or not an absolute path); else pelmorix.cfg beside the
// program (config_file.h). An installed show is then tunable by each user, while only root can
// change the file beside it. Only the place gains a first choice: the file is read by the same
// rules, with the same messages, wherever it is. "Exists" is all but absent (PathExists): a user's
// file behind a loop of links or a folder that cannot be searched is read, and so reported. The
// page has no user's file and reads the one beside it. Windows programs have none either
// (platform/user_config.h): the show and the recorder read the file beside them there, and the
// screensaver %APPDATA%\Pelmorix\pelmorix.cfg first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace config {

// The user's own configuration file, or empty when neither variable gives an absolute place for
// it. `xdgConfigHome` and `home` are the variables' values, nullptr when not set.
std::string UserConfigPath(const char* xdgConfigHome, const char* home);

// The file to read: the user's own when `exists` says so, else the one beside the program at
// `programPath`.
std::string LookUpConfigPath(const char* xdgConfigHome, const char* home,
                             std::string_view programPath,
                             const std::function<bool(const std::string&)>& exists);

// LookUpConfigPath for this program: its environment (platform/user_config.h) and its own file's
// place; whether a file exists by platform::PathExists.
std::string DefaultConfigPath();

}  // namespace config

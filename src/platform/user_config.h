// The system's part in finding a user's own configuration file (config/config_lookup.h): the
// environment's say in where it is, and whether anything is at a path. One file for each system:
// posix/user_config.cpp reads XDG_CONFIG_HOME and HOME; Windows programs read neither
// (win32/system/user_config.cpp), so that a Unix HOME handed down by the program that started them
// (wine passes one) changes nothing: the show and the recorder read the file beside them, and the
// screensaver looks in %APPDATA% first (src/programs/windows/).
#pragma once

#include <string>

namespace platform {

// The variables that place the user's own file; nullptr for one that is not set, or not read.
struct UserConfigVariables {
  const char* xdgConfigHome = nullptr;
  const char* home = nullptr;
};
UserConfigVariables ReadUserConfigVariables();

// Whether the system has a user's own file for every program at all (for the programs' help).
bool HasUserConfigFile();

// Whether anything may be at `path` (UTF-8 on Windows), following links: false only when the
// system says that nothing is there (no such file, or a part of the path is no directory). A
// directory, a file that cannot be read, a loop of links or a folder that cannot be searched all
// count as found, and then give their own message when read, instead of passing silently to the
// next place.
bool PathExists(const std::string& path);

}  // namespace platform

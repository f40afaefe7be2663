// The user's own configuration file on Windows (user_config.h): no variable of the environment is
// read, and no place is shared by every program; whether something is at a path from its
// attributes.
#include "platform/user_config.h"

#include <windows.h>

#include "platform/win32/system/wide_text.h"

namespace platform {

UserConfigVariables ReadUserConfigVariables() {
  return {};
}

bool HasUserConfigFile() {
  return false;
}

bool PathExists(const std::string& path) {
  if (GetFileAttributesW(win32::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

}  // namespace platform

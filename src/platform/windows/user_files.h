// The places of a user's own files on Windows, for the screensaver's settings: the roaming
// application data folder (%APPDATA%).
#pragma once

#include <string>

namespace platform::win32 {

// The user's roaming application data folder, as UTF-8 without a separator at its end; empty
// when the system names none.
std::string RoamingAppDataFolder();

}  // namespace platform::win32

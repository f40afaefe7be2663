// The places of the screensaver's settings on Windows and the writing of the user's own: the
// roaming application data folder (%APPDATA%), the folder the installer put the show in, and a
// file replaced whole.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The user's roaming application data folder, as UTF-8 without a separator at its end; empty
// when the system names none.
std::string RoamingAppDataFolder();

// The folder the installer put the show in (the InstallLocation of its entry among the installed
// apps), without a separator at its end; empty when the show was not installed.
std::string InstalledFolder();

// Makes `path` hold exactly `bytes`, with the folders up to it made when missing. The bytes go to
// a new file in the same folder first, which then replaces `path` whole: a failure at any point
// leaves `path` as it was. Returns why it failed, in the system's words, or empty.
std::string ReplaceFileWith(const std::string& path, std::string_view bytes);

}  // namespace platform::win32

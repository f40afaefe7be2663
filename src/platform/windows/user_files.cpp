/*
 * Asks the shell for one known folder and converts its wide path with Narrow; a failed call leaves
 * the result empty.
 */
#include "platform/windows/user_files.h"

#include <windows.h>
// After <windows.h>, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/windows/wide_text.h"

namespace platform::win32 {

std::string RoamingAppDataFolder() {
  wchar_t* folder = nullptr;
  std::string path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
    path = Narrow(folder);
  // Runs after a failure too; null is accepted.
  CoTaskMemFree(folder);
  while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  return path;
}

}  // namespace platform::win32

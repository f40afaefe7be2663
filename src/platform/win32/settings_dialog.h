// The screensaver's settings dialog (pelmorix.scr /c, or with no argument): a small dialog that
// says which file the settings come from and offers to open it in Notepad.
#pragma once

#include <cstdint>
#include <string>

namespace platform::win32 {

struct SettingsPlaces {
  std::string read;    // the file the screensaver reads
  std::string user;    // the user's own file, read first when it exists
  std::string beside;  // the file beside the screensaver, read otherwise
  bool readExists = false;
};

// Shows the dialog, owned by the window `owner` (the Screen Saver Settings dialog; 0: none), and
// opens the file in Notepad when the user says so. Returns when the dialog is closed.
void ShowSettingsDialog(const SettingsPlaces& places, uintptr_t owner);

}  // namespace platform::win32

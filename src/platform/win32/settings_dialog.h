// The screensaver's settings dialog (pelmorix.scr /c, /c:HWND, or no argument): the fourteen
// settings as trackbars, each with its number beside it, laid out in two columns as
// config/setting_controls.h arranges them, with the label, range and help of
// config::kSettingRanges.
//
// It behaves as Windows dialogs do: Tab and Shift+Tab go from control to control, the arrow keys,
// Page Up, Page Down, Home and End move a trackbar, Enter is OK and Esc is Cancel. It is laid out
// in dialog units in the dialog font, so that it grows with the font and with the monitor's scale
// (the programs are aware of each monitor's scale: windows/pelmorix.manifest).
//
// OK saves the settings and closes it; Cancel closes it and saves nothing; Defaults sets the
// shipped values; "Edit file" saves the settings as OK does and opens the saved file in Notepad,
// for those who would rather edit it. The program decides where and how settings are saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/settings.h"

namespace platform::win32 {

struct SettingsDialog {
  config::Settings values;   // what it opens with
  config::Settings shipped;  // what Defaults sets
  std::string note;          // above the settings: where they come from and where OK saves them
  // Saves the settings chosen; returns why that failed, or empty. The dialog stays open after a
  // failure, which it shows.
  std::function<std::string(const config::Settings&)> save;
  std::string savedFile;  // what Edit file opens after saving
};

// Shows the dialog, owned by the window `owner` (the Screen Saver Settings dialog; 0 or a window
// that is gone: none). Returns when it is closed.
void ShowSettingsDialog(const SettingsDialog& dialog, uintptr_t owner);

}  // namespace platform::win32

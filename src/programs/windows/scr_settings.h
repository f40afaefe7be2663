// Where pelmorix.scr finds its settings, and what its settings dialog starts from. Plain C++, so
// that it is tested on every system; src/programs/windows/saver_scr_main.cpp finds the places.
//
// The screensaver reads the first of these files that exists: the user's own
// (%APPDATA%\Pelmorix\pelmorix.cfg), the one beside the screensaver (the portable folder), and the
// one in the folder that the installer put the show in, since the installer puts pelmorix.scr in
// Windows' system folder, where Windows lists screensavers, and pelmorix.cfg beside the show.
#pragma once

#include <functional>
#include <string>

#include "config/settings.h"

namespace programs {

struct ScrSettingsPlaces {
  std::string user;       // empty when Windows names no folder for the user's application data
  std::string beside;     // pelmorix.cfg beside the screensaver
  std::string installed;  // empty when the show was not installed
};

using PathExists = std::function<bool(const std::string&)>;

// The file the screensaver reads: the first of the places that exists; beside the screensaver
// when none does, whose absence the show then reports as it does for its own file.
std::string ScrSettingsPath(const ScrSettingsPlaces& places, const PathExists& exists);

// The settings of the pelmorix.cfg that this build ships, read by the configuration reader: what
// the dialog's Defaults button sets, wherever the program is.
config::Settings ShippedSettings();

// What the settings dialog opens with: the values of the file the screensaver reads, or the
// shipped ones when there is none or it cannot be read; `note` says which, in the user's terms.
struct DialogStart {
  config::Settings values;
  std::string note;
};
DialogStart StartOfDialog(const ScrSettingsPlaces& places, const PathExists& exists);

}  // namespace programs

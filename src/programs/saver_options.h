// The screensaver's command line and environment: where it draws and which settings it uses.
//
// Options follow the X screensaver convention, each with one dash or two, a value after a blank
// or an '=': -root, -window-id ID (decimal or 0x hex), --config FILE, one option for each setting
// (--shell-count N ... --multi-color-chance N, config::SettingOptionName), --settings, --help,
// --version. ParseSaverOptions reads them; a problem gives a line saying what is wrong, which the
// caller writes with the usage line (exit code 2). ChooseTarget then settles where to draw,
// XSCREENSAVER_WINDOW included. Text of the user's that a message repeats is shown escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"

namespace programs {

inline constexpr std::string_view kSaverUsage =
    "usage: pelmorix-saver [-root] [-window-id ID] [--config FILE] [--SETTING N ...] [--settings] "
    "[--help] [--version]";
inline constexpr int kExitSaverUsage = 2;

// Where the screensaver draws.
struct DrawTarget {
  enum Kind { kOwnWindow, kGivenWindow, kRootWindow };
  Kind kind = kOwnWindow;
  unsigned long windowId = 0;  // of kGivenWindow
};

struct SaverOptions {
  bool root = false;
  std::optional<unsigned long> windowId;
  std::string configPath;              // empty: looked for (config/config_lookup.h)
  config::SettingOverrides overrides;  // the settings given as options
  bool settings = false;               // print the settings it would use, and exit
  bool help = false;
  bool version = false;
};

// Either options, or what is wrong with the command line.
struct SaverCommandLine {
  std::optional<SaverOptions> options;
  std::string problem;
};

// An X window id: decimal, or 0x / 0X and hexadecimal digits; above 0 and within 32 bits.
std::optional<unsigned long> ParseWindowId(std::string_view text);

// The options of `args` (the program's name left out). A setting's value is a whole number as the
// configuration file writes one (a sign, then decimal digits, or $ and hexadecimal digits), kept
// in 16 bits as the file keeps it; its range is applied when it replaces the file's value.
SaverCommandLine ParseSaverOptions(const std::vector<std::string_view>& args);

// Where to draw, from the options and XSCREENSAVER_WINDOW (nullptr or empty when not set):
// -window-id names the window, whatever else is given (xscreensaver's settings dialog passes
// -root too, for its preview); -root draws into the root window, or into the window the
// screensaver daemon gives in XSCREENSAVER_WINDOW, which stands in for the root window; with
// neither, XSCREENSAVER_WINDOW when set, else a window of its own. `problem` is set when
// XSCREENSAVER_WINDOW holds no window id.
DrawTarget ChooseTarget(const SaverOptions& options, const char* xscreensaverWindow,
                        std::string& problem);

// `text` as a message may show it: a byte that is not printable ASCII (an escape, a line end)
// becomes \xNN, so that the terminal shows it instead of acting on it.
std::string Shown(std::string_view text);

}  // namespace programs

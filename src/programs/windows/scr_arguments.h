// The command line of pelmorix.scr, as Windows' screensaver contract gives it:
//   /s          run full screen (the screensaver starting, or the dialog's Preview button)
//   /p HWND     draw into the preview window HWND of the Screen Saver Settings dialog
//   /c[:HWND]   show the settings dialog, owned by the window HWND when given
//   (nothing)   the settings dialog too (Explorer's Configure)
// The letter in either case, after '/' or '-'; a window's number (decimal, as Windows writes
// it) after a colon or as the next argument. Plain C++: tested on every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace programs {

struct ScrCommand {
  enum Mode { kConfigure, kFullScreen, kPreview, kBad };
  Mode mode = kConfigure;
  uintptr_t window = 0;  // the preview's window, or the dialog's owner (0: none)
  std::string problem;   // for kBad: what was wrong
};

// The arguments after the program's name.
ScrCommand ParseScrArguments(const std::vector<std::string_view>& args);

inline constexpr std::string_view kScrUsage = "usage: pelmorix.scr [/s | /p HWND | /c[:HWND]]";

}  // namespace programs

// The Windows backend: the screen shown in a Win32 window through GDI.
//
// The screen's palette indices go to the window as an 8-bit device-independent bitmap with the
// sixteen colours as its colour table, enlarged by StretchDIBits with nearest-pixel sampling to
// the largest whole factor that fits the window, letterboxed in black. The window keeps its own
// copy of what it shows, from which it repaints whenever Windows asks; a present sends only the
// pixels that differ from it, in a few rectangles (changed_areas.h). It never waits for a vertical
// retrace.
//
// Three places to show it:
//   kOwnWindow  the show: a resizable window titled Pelmorix, Alt+Enter for fullscreen on its
//               monitor, the cursor hidden over it; keys become PC key presses (win32_keys.h),
//               Ctrl+Break raises the break request, the close button (or Alt+F4) ends the show;
//   kFullScreen the screensaver (/s): the whole primary monitor, topmost; a key, a click or a
//               move of the mouse beyond a few pixels ends the program quietly (exit code 0);
//   kPreview    the screensaver's preview (/p HWND): a child of the given window, the screen
//               scaled to fit it (smaller than the screen, too); it takes no input, and ends the
//               program quietly when that window goes.
// No <windows.h> here: the programs that make a backend include this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform::win32 {

struct Win32Place {
  enum Kind { kOwnWindow, kFullScreen, kPreview };
  Kind kind = kOwnWindow;
  uintptr_t parent = 0;  // the window (HWND) of kPreview
};

class Win32Display final : public Display {
 public:
  explicit Win32Display(Win32Place place = {});
  ~Win32Display() override;
  bool Open(Screen& screen) override;
  void Close() override;
  void Pump() override;
  void Present() override;
  void FrameDone() override;
  std::string OpenFailure() const override { return failure_; }

  struct Window;

 private:
  Win32Place place_;
  std::unique_ptr<Window> window_;
  std::string failure_;
};

}  // namespace platform::win32

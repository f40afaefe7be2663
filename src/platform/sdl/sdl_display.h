// The window backend: the screen shown in an SDL window, scaled by whole factors and letterboxed.
//
// The window is resizable, Alt+Enter toggles desktop fullscreen, and the mouse cursor is hidden
// over it. Presenting sends the pixels that changed, in a few rectangles (changed_areas.h),
// converted through a palette table (convert_rows.h) onto SDL's window surface; it never waits
// for a vertical retrace. A window too large for a surface is not drawn in until it is smaller.
// Key events become PC key presses in the key queue (sdl_keys.h); Ctrl+Pause raises the break
// request and the close button ends the show.
//
// For the screensaver it can instead draw into a window that another program made, or into the
// root window: scaled and letterboxed the same way, following that window's size, and taking no
// keys from it, since the screensaver owns the input.
//
// On an X display, when the window drawn in is destroyed (its own too) or the connection to the
// server is lost, the program ends with one line that says so and kExitDisplayLost (x11_errors.h);
// other X errors are passed over, and Xlib never writes its own report.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"

namespace platform {

// Where the window backend shows the screen.
struct SdlPlace {
  enum Kind { kOwnWindow, kGivenWindow, kRootWindow };
  Kind kind = kOwnWindow;
  unsigned long windowId = 0;  // the X window of kGivenWindow
};

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(SdlPlace place = {});
  ~SdlDisplay() override;
  bool Open(Screen& screen) override;
  void Close() override;
  void Pump() override;
  void Present() override;
  void FrameDone() override;
  std::string OpenFailure() const override { return failure_; }

 private:
  struct Window;
  bool OpenOwnWindow(Window& w);
  bool AdoptWindow(Window& w);
  void FollowWindow();

  SdlPlace place_;
  bool Fail(const std::string& why);
  bool FailNoDisplay(const std::string& sdlReason);
  std::unique_ptr<Window> window_;
  std::string failure_;
};

}  // namespace platform

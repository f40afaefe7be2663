// The window backend: the screen shown in an SDL window, scaled by whole factors and letterboxed.
//
// The window is resizable, Alt+Enter toggles desktop fullscreen, and the mouse cursor is hidden
// over it. Presenting sends only the pixels that differ from what the window shows, in a few
// rectangles (changed_areas.h), converted through a palette table onto the window surface; it
// never waits for a vertical retrace. Key events become PC key presses in the
// key queue (sdl_keys.h); Ctrl+Pause raises the break request and the close button ends the show.
#pragma once

#include <memory>

#include "platform/display.h"

namespace platform {

class SdlDisplay final : public Display {
 public:
  SdlDisplay();
  ~SdlDisplay() override;
  bool Open(Screen& screen) override;
  void Close() override;
  void Pump() override;
  void Present() override;
  void FrameDone() override;

 private:
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace platform

// What a display backend provides: a place that shows the screen, and the keys typed into it.
//
// The graphics kernel opens and closes a backend, and the waits service it. Each backend is one
// file: sdl_display.cpp shows the screen in a window; headless_display.cpp shows nothing and is
// used by the tests and the recorder. A new backend fills in this interface and nothing else.
#pragma once

#include "platform/screen.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  // Brings up the place that shows `screen`; false when there is none (no display).
  virtual bool Open(Screen& screen) = 0;
  virtual void Close() = 0;
  // Moves pending window events into the key queue (keyboard.h).
  virtual void Pump() = 0;
  // Shows what changed on the screen since the last present; nothing when nothing changed.
  virtual void Present() = 0;
  // End of a frame: presents once a display refresh has passed since the last present.
  virtual void FrameDone() = 0;
};

// A backend with no window: opening always works and nothing is shown. It leaves the screen's
// record of changes alone, so that whoever reads the screen (a test, the recorder) sees all of it.
class HeadlessDisplay final : public Display {
 public:
  bool Open(Screen&) override { return true; }
  void Close() override {}
  void Pump() override {}
  void Present() override {}
  void FrameDone() override {}
};

}  // namespace platform

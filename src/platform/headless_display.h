// The headless backend: a display that shows nothing and reads no keys.
//
// Opening always works. It leaves the screen's record of changes alone, so that whoever reads the
// screen (a test, the recorder) sees all of it. The kernel opens one when no other backend was
// chosen.
#pragma once

#include "platform/display.h"

namespace platform {

class HeadlessDisplay final : public Display {
 public:
  bool Open(Screen&) override { return true; }
  void Close() override {}
  void Pump() override {}
  void Present() override {}
};

}  // namespace platform

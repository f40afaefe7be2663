// A screen of its own for tests and benchmarks of the drawing and the present: every pixel
// colour 0, nothing marked as changed.
#pragma once

#include <cstring>
#include <memory>

#include "platform/screen.h"

namespace test_support {

inline std::unique_ptr<platform::Screen> BlankScreen() {
  auto screen = std::make_unique<platform::Screen>();
  std::memset(screen->pixels, 0, sizeof screen->pixels);
  screen->ClearDirty();
  return screen;
}

}  // namespace test_support

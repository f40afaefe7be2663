// Runs whole shows headless for tests: start-up from a configuration written to a temporary file,
// a fixed seed, then frames; and a hash of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/graphics.h"
#include "support/temp_config.h"

namespace test_support {

// FNV-1a, 64 bits, over the screen's palette indices, row by row.
inline uint64_t ScreenHash(const platform::Screen& screen) {
  uint64_t hash = 14695981039346656037ULL;
  for (const auto& row : screen.pixels) {
    for (uint8_t p : row) {
      hash ^= p;
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

// The show started headless from `values` with `seed`, on a clock that never really waits.
class HeadlessShow {
 public:
  HeadlessShow(const std::vector<int>& values, uint64_t seed) : config_(values) {
    app::StartUp({config_.path(), seed});
  }
  void Frame() { app::RunFrame(); }
  const platform::Screen& screen() const { return platform::TheScreen(); }

 private:
  TempConfig config_;
  app::HeadlessRun run_;
};

}  // namespace test_support

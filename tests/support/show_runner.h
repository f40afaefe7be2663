// Runs whole shows headless for tests: start-up from a configuration written to a temporary file,
// a fixed seed, then frames; and a hash of the screen.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/random.h"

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

// A configuration file of the given lines in a fresh temporary directory.
class TempConfig {
 public:
  explicit TempConfig(const std::vector<int>& values) {
    char pattern[] = "/tmp/pelmorix-test-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/pelmorix.cfg";
    FILE* f = std::fopen(path_.c_str(), "w");
    for (int v : values)
      std::fprintf(f, "%d\r\n", v);
    std::fclose(f);
  }
  ~TempConfig() {
    std::remove(path_.c_str());
    rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
};

// The show started headless from `values` with `seed`, on a clock that never really waits.
class HeadlessShow {
 public:
  HeadlessShow(const std::vector<int>& values, uint64_t seed) : config_(values) {
    platform::UseRandomSource(nullptr);
    platform::UseDisplay(nullptr);
    platform::UseClock(&clock_);
    platform::ResetGraphics();
    platform::ResetKeyboard();
    app::StartUp({config_.path(), seed});
  }
  ~HeadlessShow() {
    platform::ResetGraphics();
    platform::UseClock(nullptr);
  }
  void Frame() { app::RunFrame(); }
  const platform::Screen& screen() const { return platform::TheScreen(); }

 private:
  TempConfig config_;
  platform::ManualClock clock_;
};

}  // namespace test_support

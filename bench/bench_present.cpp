// Presenting the screen in the window: a wholly changed screen, and what a typical frame of the
// show changes. Each present is timed alone, the X server's work included (the window surface
// goes to the server and waits for it).
//
// Needs an X display; bench/xvfb_run.sh gives one at 1600 x 1200, where the window opens at twice
// the screen's size. Without a display the benchmarks are skipped with a message.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_display.h"
#include "support/blank_screen.h"

namespace {

using platform::Screen;
using test_support::BlankScreen;
using Clock = std::chrono::steady_clock;

// The pixels inside the dirty spans of the bands.
int64_t DirtyPixels(const Screen& s) {
  int64_t n = 0;
  for (int b = s.dirtyMinBand; b <= s.dirtyMaxBand; ++b) {
    if (s.dirtyMinX[b] <= s.dirtyMaxX[b])
      n += (s.dirtyMaxX[b] - s.dirtyMinX[b] + 1) * platform::kBandRows;
  }
  return n;
}

// The window, opened once for every benchmark of the run.
struct Window {
  std::unique_ptr<Screen> screen = BlankScreen();
  platform::SdlDisplay display;
  std::string whyNot;  // empty when the window is open
};

Window& TheWindow() {
  static Window window;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (std::getenv("DISPLAY") == nullptr) {
      window.whyNot = "no X display (DISPLAY is not set): run under bench/xvfb_run.sh";
    } else if (!window.display.Open(*window.screen)) {
      window.whyNot = "the window did not open on this display";
    }
  }
  return window;
}

// Copies `from`, pixels and dirty spans, onto the window's screen.
void Load(Screen& to, const Screen& from) {
  std::memcpy(&to, &from, sizeof to);
}

// The shipped configuration, beside the build's programs; empty when it is not there.
std::string ShippedConfig() {
  const std::string exe = platform::ProgramPath();
  const std::string path = exe.substr(0, exe.rfind('/') + 1) + "../pelmorix.cfg";
  return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

// Frames of the show with the shipped configuration, each the screen after the frame with the
// spans that frame changed, taken after a few hundred frames so that the show is in full swing.
struct Frames {
  std::vector<std::unique_ptr<Screen>> screens;
  std::vector<int64_t> changed;  // pixels each frame changed
  std::string whyNot;
};

int64_t ChangedPixels(const Screen& before, const Screen& after) {
  int64_t n = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x)
      n += before.pixels[y][x] != after.pixels[y][x];
  }
  return n;
}

const Frames& TypicalFrames() {
  static Frames frames;
  static bool made = false;
  if (made) return frames;
  made = true;
  const std::string config = ShippedConfig();
  if (config.empty()) {
    frames.whyNot = "pelmorix.cfg not found beside the build's programs";
    return frames;
  }
  app::HeadlessRun run;  // the flash's delay takes no real time
  try {
    app::StartUp({config, 20240605});
    Screen& screen = platform::TheScreen();
    for (int i = 0; i < 400; ++i)
      app::RunFrame();
    auto before = std::make_unique<Screen>(screen);
    for (int i = 0; i < 200; ++i) {
      screen.ClearDirty();
      app::RunFrame();
      frames.screens.push_back(std::make_unique<Screen>(screen));
      frames.changed.push_back(ChangedPixels(*before, screen));
      *before = screen;
    }
  } catch (const platform::ProgramEnd& end) {
    frames.whyNot = "the show did not start: exit code " + std::to_string(end.exitCode);
  }
  return frames;
}

// Presents what `next` changed and returns the time the present took, in seconds.
double TimedPresent(Window& window, const Screen& next) {
  Load(*window.screen, next);
  window.display.Pump();  // window events, outside the timing
  const auto start = Clock::now();
  window.display.Present();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PresentWholeScreen(benchmark::State& state) {
  Window& window = TheWindow();
  if (!window.whyNot.empty()) return state.SkipWithError(window.whyNot.c_str());
  // Two screens of random colours, presented in turn: every pixel changes every time.
  std::mt19937 random(7);
  std::unique_ptr<Screen> screens[2] = {BlankScreen(), BlankScreen()};
  for (auto& screen : screens) {
    for (auto& row : screen->pixels) {
      for (auto& p : row)
        p = static_cast<uint8_t>(random() & 15);
    }
    screen->MarkAllDirty();
  }
  int64_t i = 0;
  for (auto _ : state)
    state.SetIterationTime(TimedPresent(window, *screens[i++ & 1]));
  state.counters["px/present"] = platform::kScreenWidth * platform::kScreenHeight;
}
BENCHMARK(BM_PresentWholeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PresentTypicalFrame(benchmark::State& state) {
  Window& window = TheWindow();
  if (!window.whyNot.empty()) return state.SkipWithError(window.whyNot.c_str());
  const Frames& frames = TypicalFrames();
  if (!frames.whyNot.empty()) return state.SkipWithError(frames.whyNot.c_str());
  int64_t dirty = 0, changed = 0;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ % frames.screens.size();
    dirty += DirtyPixels(*frames.screens[k]);
    changed += frames.changed[k];
    state.SetIterationTime(TimedPresent(window, *frames.screens[k]));
  }
  // The screen's record of changes (spans of bands) and the pixels that really changed.
  state.counters["dirty px"] =
      benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
  state.counters["changed px"] =
      benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentTypicalFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A present after a frame that changed nothing: nothing is converted or sent.
void BM_PresentUnchanged(benchmark::State& state) {
  Window& window = TheWindow();
  if (!window.whyNot.empty()) return state.SkipWithError(window.whyNot.c_str());
  window.display.Present();
  for (auto _ : state)
    window.display.Present();
}
BENCHMARK(BM_PresentUnchanged);

}  // namespace

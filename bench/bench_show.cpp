// One frame of the show at full load, after the show has filled up; beside it one memset of the
// whole screen, as a yardstick of what touching every pixel costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/graphics.h"
#include "support/temp_config.h"

namespace {

// shellCount 20, sparkLife 100, maxSparks 100, burstPower 20, sparkScale 10, gravity 10,
// launchChance 100; the rest so that the show stays busy.
const std::vector<int> kFullLoad = {20, 100, 100, 100, 20, 30, 10, 10, 1, 1, 100, 0, 5, 50};

// A fresh headless run of the full-load show, started and not yet stepped.
void StartFullLoad() {
  static std::optional<app::HeadlessRun> run;
  run.reset();
  run.emplace();
  const test_support::TempConfig config(kFullLoad);
  app::StartUp({config.path(), 2024});
}

void BM_ShowFrameFullLoad(benchmark::State& state) {
  StartFullLoad();
  // The bursts of the first launches come between frames 70 and 100; the show is fullest there.
  // Each timed frame starts from a fresh copy of the show at frame 80 and runs 20 frames.
  for (int frame = 0; frame < 80; ++frame)
    app::RunFrame();
  platform::Screen& screen = platform::TheScreen();
  uint64_t pixels = 0, frames = 0;
  for (auto _ : state) {
    const uint64_t before = screen.pixelsWritten;
    app::RunFrame();
    pixels += screen.pixelsWritten - before;
    ++frames;
    if (frames % 20 == 0) {
      state.PauseTiming();
      StartFullLoad();
      for (int frame = 0; frame < 80; ++frame)
        app::RunFrame();
      state.ResumeTiming();
    }
  }
  state.counters["pixels_per_frame"] = static_cast<double>(pixels) / static_cast<double>(frames);
  state.counters["ns_per_pixel"] = benchmark::Counter(
      static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShowFrameFullLoad)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ScreenMemset(benchmark::State& state) {
  platform::Screen& screen = platform::TheScreen();
  for (auto _ : state) {
    std::memset(screen.pixels, static_cast<int>(state.iterations() & 15), sizeof screen.pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenMemset)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// One frame of the show at full load, after the show has filled up; beside it, as its floor, the
// same frames' pixel stores and nothing else (BM_StoreReplayFullLoad), and one memset of the whole
// screen, as a yardstick of what touching every pixel costs.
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

// The pixel stores of frames 81 to 100 of the full-load show, the frames BM_ShowFrameFullLoad
// times: each frame run on a screen filled with a value no colour has gives the pixels it stored
// (the show never reads the screen), with their last colours; the screen's count gives how many
// stores it made, repeats included, which go round the stored pixels again, in screen order.
struct FrameStores {
  std::vector<uint32_t> at;
  std::vector<uint8_t> color;
};

const std::vector<FrameStores>& StoresOfTheTimedFrames() {
  static std::vector<FrameStores> frames;
  if (!frames.empty()) return frames;
  StartFullLoad();
  for (int frame = 0; frame < 80; ++frame)
    app::RunFrame();
  platform::Screen& screen = platform::TheScreen();
  const uint8_t* pixels = &screen.pixels[0][0];
  for (int frame = 0; frame < 20; ++frame) {
    std::memset(screen.pixels, 0xFF, sizeof screen.pixels);
    const uint64_t before = screen.pixelsWritten;
    app::RunFrame();
    const uint64_t stores = screen.pixelsWritten - before;
    FrameStores f;
    for (uint32_t i = 0; i < sizeof screen.pixels; ++i) {
      if (pixels[i] == 0xFF) continue;
      f.at.push_back(i);
      f.color.push_back(pixels[i]);
    }
    const size_t unique = f.at.size();
    for (size_t i = unique; unique > 0 && i < stores; ++i) {
      f.at.push_back(f.at[i - unique]);
      f.color.push_back(f.color[i - unique]);
    }
    frames.push_back(std::move(f));
  }
  return frames;
}

// The floor of a frame: as many stores as the frame makes, to the pixels it stores, and nothing
// else.
void BM_StoreReplayFullLoad(benchmark::State& state) {
  const std::vector<FrameStores>& frames = StoresOfTheTimedFrames();
  uint8_t* const pixels = &platform::TheScreen().pixels[0][0];
  size_t k = 0;
  uint64_t stores = 0;
  for (auto _ : state) {
    const FrameStores& f = frames[k++ % frames.size()];
    const size_t n = f.at.size();
    for (size_t i = 0; i < n; ++i)
      pixels[f.at[i]] = f.color[i];
    stores += n;
    benchmark::ClobberMemory();
  }
  state.counters["pixels_per_frame"] =
      static_cast<double>(stores) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoreReplayFullLoad)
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

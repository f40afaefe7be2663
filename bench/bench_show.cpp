// One frame of the show at full load, after the show has filled up; beside it, as its floor, the
// same frames' pixel stores and nothing else, each pixel that a frame stores stored once
// (BM_StoreReplayFullLoad), and one memset of the whole
// screen, as a yardstick of what touching every pixel costs. BM_ShowFrameSparks and
// BM_StoreReplaySparks give the same two with fewer shells in the air, and the sparks in flight
// in each: the frame's cost against the number of sparks (bench/plot_frame_cost.sh draws it).
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/graphics.h"
#include "show/records.h"
#include "support/temp_config.h"

namespace {

// shellCount 20, sparkLife 100, maxSparks 100, burstPower 20, sparkScale 10, gravity 10,
// launchChance 100; the rest so that the show stays busy.
const std::vector<int> kFullLoad = {20, 100, 100, 100, 20, 30, 10, 10, 1, 1, 100, 0, 5, 50};

constexpr int kFullLoadShells = 20;

// A fresh headless run of the full-load show with `shells` shells in the air, run up to frame 80,
// just before the frames that the benchmarks time: the bursts of the first launches come between
// frames 70 and 100, and the show is fullest there.
void StartAtFrame80(int shells) {
  static std::optional<app::HeadlessRun> run;
  run.reset();
  run.emplace();
  std::vector<int> settings = kFullLoad;
  settings[0] = shells;
  const test_support::TempConfig config(settings);
  app::StartUp({config.path(), 2024});
  for (int frame = 0; frame < 80; ++frame)
    app::RunFrame();
}

// The sparks in flight: those of the bursting shells that have not reached their life.
int SparksInFlight() {
  int count = 0;
  for (int slot = 1; slot <= show::kSlotCount; ++slot) {
    const show::Shell& shell = show::shells[slot];
    if (shell.state != show::ShellExploding) continue;
    for (int spark = 1; spark <= shell.sparkCount; ++spark)
      count += shell.sparks[spark].age < shell.sparks[spark].life ? 1 : 0;
  }
  return count;
}

// The sparks in flight after each of frames 81 to 100 of the show with `shells` shells, on
// average; the show is the same every time, so this is what each timed frame draws.
double MeanSparksOfTheTimedFrames(int shells) {
  StartAtFrame80(shells);
  int sparks = 0;
  for (int frame = 0; frame < 20; ++frame) {
    app::RunFrame();
    sparks += SparksInFlight();
  }
  return sparks / 20.0;
}

// The pixels that frames 81 to 100 of the show with `shells` shells store, the frames TimeFrames
// times: each frame run on a screen filled with a value no colour has gives the pixels it stored
// (the show never reads the screen), each once, with its last colour.
struct FrameStores {
  std::vector<uint32_t> at;
  std::vector<uint8_t> color;
};

std::vector<FrameStores> StoresOfTheTimedFrames(int shells) {
  std::vector<FrameStores> frames;
  StartAtFrame80(shells);
  platform::Screen& screen = platform::TheScreen();
  const uint8_t* pixels = &screen.pixels[0][0];
  for (int frame = 0; frame < 20; ++frame) {
    std::memset(screen.pixels, 0xFF, sizeof screen.pixels);
    app::RunFrame();
    FrameStores f;
    for (uint32_t i = 0; i < sizeof screen.pixels; ++i) {
      if (pixels[i] == 0xFF) continue;
      f.at.push_back(i);
      f.color.push_back(pixels[i]);
    }
    frames.push_back(std::move(f));
  }
  return frames;
}

// Frames 81 to 100 of the show with `shells` shells, each timed frame in turn, from a fresh copy
// of the show at frame 80 after every 20.
void TimeFrames(benchmark::State& state, int shells) {
  const double sparks = MeanSparksOfTheTimedFrames(shells);
  const std::vector<FrameStores> stores = StoresOfTheTimedFrames(shells);
  StartAtFrame80(shells);
  uint64_t pixels = 0, frames = 0;
  for (auto _ : state) {
    app::RunFrame();
    pixels += stores[frames % stores.size()].at.size();
    ++frames;
    if (frames % 20 == 0) {
      state.PauseTiming();
      StartAtFrame80(shells);
      state.ResumeTiming();
    }
  }
  state.counters["pixels_per_frame"] = static_cast<double>(pixels) / static_cast<double>(frames);
  state.counters["sparks"] = sparks;
  state.counters["ns_per_pixel"] = benchmark::Counter(
      static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShowFrameFullLoad(benchmark::State& state) {
  TimeFrames(state, kFullLoadShells);
}
BENCHMARK(BM_ShowFrameFullLoad)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The shells in the air that the sparks benchmarks take in turn, five repetitions of each.
void ShellCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("shells")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  for (const int shells : {1, 2, 4, 7, 10, 14, 20})
    b->Arg(shells);
}

// The same with 1 to 20 shells in the air.
void BM_ShowFrameSparks(benchmark::State& state) {
  TimeFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ShowFrameSparks)->Apply(ShellCounts);

// The floor of a frame: a store to each pixel that the frame stores, and nothing else.
void ReplayStores(benchmark::State& state, int shells) {
  const std::vector<FrameStores> frames = StoresOfTheTimedFrames(shells);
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

void BM_StoreReplayFullLoad(benchmark::State& state) {
  ReplayStores(state, kFullLoadShells);
}
BENCHMARK(BM_StoreReplayFullLoad)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StoreReplaySparks(benchmark::State& state) {
  ReplayStores(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StoreReplaySparks)->Apply(ShellCounts);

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

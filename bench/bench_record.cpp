// The recorder at full load, as a user runs it: frames a second of raw video to /dev/null, of a
// GIF to /dev/null, and of both at once. Each iteration is one whole recording of kFrames frames
// from start-up on, so the figures include the quiet first frames before the bursts, as every
// real recording does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "recorder/recorder.h"
#include "support/temp_config.h"

namespace {

// shellCount 20, sparkLife 100, fuseTime 100, maxSparks 100, burstPower 20, launchSpeed 30,
// sparkScale 10, gravity 10, dud 1, flash 1, launchChance 100, frameDelay 0, whiteTime 5,
// multiColorChance 50: every slot busy, big long-lived bursts.
const std::vector<int> kFullLoad = {20, 100, 100, 100, 20, 30, 10, 10, 1, 1, 100, 0, 5, 50};
constexpr int kFrames = 500;

void Record(benchmark::State& state, std::vector<std::string> outputs) {
  const test_support::TempConfig config(kFullLoad);
  std::vector<std::string> args = {
      "pelmorix-record",      "--config", config.path(), "--seed", "2024", "--frames",
      std::to_string(kFrames)};
  args.insert(args.end(), outputs.begin(), outputs.end());
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    const int code = recorder::RunRecorder(static_cast<int>(args.size()), argv.data(), {});
    if (code != 0) state.SkipWithError("the recording failed");
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}

void BM_RecordRaw(benchmark::State& state) {
  Record(state, {"--raw", "/dev/null"});
}
void BM_RecordGif(benchmark::State& state) {
  Record(state, {"--gif", "/dev/null"});
}
void BM_RecordRawAndGif(benchmark::State& state) {
  Record(state, {"--raw", "/dev/null", "--gif", "/dev/null"});
}

BENCHMARK(BM_RecordRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordRawAndGif)->Unit(benchmark::kMillisecond);

}  // namespace

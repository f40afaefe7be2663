// Presenting the screen in the window: a wholly changed screen, and what a typical frame of the
// show changes, each present timed alone (SDL's window surface update waits for the X server).
//
// Beside them, in the same run, the floor: a bare SDL window of the same size whose surface is
// memset and sent whole (BM_FloorWholeScreen), and the same window sending one small rectangle
// (BM_FloorOneRect), which is what any present costs at the least. They run first, and their
// window is gone before the show's opens, so that neither window covers the other.
//
// Beside the time, the counters "cpu us", the program's CPU in the timed part, and "server us",
// the X server's CPU over the benchmark, both a present; the server's only when
// PELMORIX_XVFB_PID names it (bench/xvfb_run.sh does), its work for the untimed window events
// included.
//
// Needs an X display; bench/xvfb_run.sh gives one at 1600 x 1200, where the windows open at twice
// the screen's size (PELMORIX_XVFB_SCREEN=1000x800x24 gives scale 1, 2400x1800x24 scale 3).
// Without a display the benchmarks are skipped with a message.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/changed_areas.h"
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

// The pixels inside the dirty spans of `screen`.
int64_t DirtyPixels(const Screen& screen) {
  int64_t pixels = 0;
  platform::ForEachDirtySpan(
      screen, [&](int, int x0, int x1) { pixels += (x1 - x0 + 1) * platform::kBandRows; });
  return pixels;
}

// A bare SDL window of the size the show's window opens at, for the floor.
struct BareWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  int scale = 1;
  BareWindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (std::getenv("DISPLAY") == nullptr || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      scale = std::max(
          1, std::min(usable.w / platform::kScreenWidth, usable.h / platform::kScreenHeight));
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              platform::kScreenWidth * scale, platform::kScreenHeight * scale, 0);
    if (window != nullptr) surface = SDL_GetWindowSurface(window);
    for (int i = 0; surface != nullptr && i < 5; ++i)
      SDL_UpdateWindowSurface(window);  // past the window's first, slower updates
  }
  ~BareWindow() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Nanoseconds on a CPU of every thread of the X server named by PELMORIX_XVFB_PID; -1 without it.
int64_t ServerNs() {
  const char* pid = std::getenv("PELMORIX_XVFB_PID");
  if (pid == nullptr || *pid == '\0') return -1;
  int64_t total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator(std::string("/proc/") + pid + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    int64_t ns = 0;
    if (stat >> ns) total += ns;
  }
  return error ? -1 : total;
}

// The program's CPU in the timed parts and the server's over the whole loop, a present.
class CpuCounters {
 public:
  explicit CpuCounters(benchmark::State& state) : state_(state), server_(ServerNs()) {}
  ~CpuCounters() {
    const auto n = static_cast<double>(std::max<int64_t>(1, state_.iterations()));
    state_.counters["cpu us"] = 1e6 * program_ / n;
    const int64_t server = ServerNs();
    if (server_ >= 0 && server >= server_)
      state_.counters["server us"] = 1e-3 * static_cast<double>(server - server_) / n;
  }
  void Add(double seconds) { program_ += seconds; }

 private:
  benchmark::State& state_;
  int64_t server_;
  double program_ = 0;
};

void BM_FloorWholeScreen(benchmark::State& state) {
  BareWindow bare;
  if (bare.surface == nullptr) return state.SkipWithError("no window: run under bench/xvfb_run.sh");
  const size_t bytes = static_cast<size_t>(bare.surface->pitch) * bare.surface->h;
  int value = 0;
  CpuCounters cpu(state);
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    std::memset(bare.surface->pixels, (value++ & 1) * 0x55, bytes);
    SDL_UpdateWindowSurface(bare.window);
    cpu.Add(ThreadCpuSeconds() - cpuStart);
    state.SetIterationTime(Seconds(start));
  }
  state.counters["scale"] = bare.scale;
}
BENCHMARK(BM_FloorWholeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FloorOneRect(benchmark::State& state) {
  BareWindow bare;
  if (bare.surface == nullptr) return state.SkipWithError("no window: run under bench/xvfb_run.sh");
  const SDL_Rect one = {100 * bare.scale, 100 * bare.scale, bare.scale, bare.scale};
  CpuCounters cpu(state);
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    SDL_UpdateWindowSurfaceRects(bare.window, &one, 1);
    cpu.Add(ThreadCpuSeconds() - cpuStart);
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_FloorOneRect)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the X server's work goes by: state.range(0) rectangles of state.range(1) x state.range(1)
// window pixels each, spread over the window, in one update.
void BM_FloorRects(benchmark::State& state) {
  BareWindow bare;
  if (bare.surface == nullptr) return state.SkipWithError("no window: run under bench/xvfb_run.sh");
  const int count = static_cast<int>(state.range(0)), side = static_cast<int>(state.range(1));
  std::vector<SDL_Rect> rects;
  for (int i = 0; i < count; ++i)
    rects.push_back({(i * 97 * bare.scale) % (bare.surface->w - side),
                     (i * 61 * bare.scale) % (bare.surface->h - side), side, side});
  for (auto _ : state) {
    const auto start = Clock::now();
    SDL_UpdateWindowSurfaceRects(bare.window, rects.data(), count);
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_FloorRects)
    ->ArgsProduct({{1, 8, 64}, {2, 16, 128}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The show's window, opened once.
struct Window {
  std::unique_ptr<Screen> screen = BlankScreen();
  platform::SdlDisplay display;
  std::string whyNot;  // empty when the window is open
};

// The show's window, with the benchmark skipped when it did not open.
Window* Open(benchmark::State& state) {
  static std::unique_ptr<Window> window;
  if (window == nullptr) {
    window = std::make_unique<Window>();
    if (std::getenv("DISPLAY") == nullptr) {
      window->whyNot = "no X display (DISPLAY is not set): run under bench/xvfb_run.sh";
    } else if (!window->display.Open(*window->screen)) {
      window->whyNot = "the window did not open on this display";
    }
  }
  if (!window->whyNot.empty()) {
    state.SkipWithError(window->whyNot.c_str());
    return nullptr;
  }
  return window.get();
}

// Copies `from`, pixels and dirty spans, onto the window's screen.
void Load(Screen& to, const Screen& from) {
  std::memcpy(&to, &from, sizeof to);
}

// Copies the dirty spans of `from`, their pixels and the spans, onto `to`: what finding the
// changed areas reads, which drawing has just brought into the cache in the live show.
void LoadSpans(Screen& to, const Screen& from) {
  platform::ForEachDirtySpan(from, [&](int b, int x0, int x1) {
    for (int y = b * platform::kBandRows; y < (b + 1) * platform::kBandRows; ++y)
      std::memcpy(&to.pixels[y][x0], &from.pixels[y][x0], static_cast<size_t>(x1 - x0 + 1));
  });
  std::memcpy(to.dirtyMinX, from.dirtyMinX, sizeof to.dirtyMinX);
  std::memcpy(to.dirtyMaxX, from.dirtyMaxX, sizeof to.dirtyMaxX);
  to.dirtyMinBand = from.dirtyMinBand;
  to.dirtyMaxBand = from.dirtyMaxBand;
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
double TimedPresent(Window& window, const Screen& next, CpuCounters& cpu) {
  Load(*window.screen, next);
  window.display.Pump();  // window events, outside the timing
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  window.display.Present();
  cpu.Add(ThreadCpuSeconds() - cpuStart);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PresentWholeScreen(benchmark::State& state) {
  Window* const window = Open(state);
  if (window == nullptr) return;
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
  CpuCounters cpu(state);
  for (auto _ : state)
    state.SetIterationTime(TimedPresent(*window, *screens[i++ & 1], cpu));
  state.counters["px/present"] = platform::kScreenWidth * platform::kScreenHeight;
}
BENCHMARK(BM_PresentWholeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PresentTypicalFrame(benchmark::State& state) {
  Window* const window = Open(state);
  if (window == nullptr) return;
  const Frames& frames = TypicalFrames();
  if (!frames.whyNot.empty()) return state.SkipWithError(frames.whyNot.c_str());
  int64_t dirty = 0, changed = 0;
  size_t i = 0;
  CpuCounters cpu(state);
  for (auto _ : state) {
    const size_t k = i++ % frames.screens.size();
    dirty += DirtyPixels(*frames.screens[k]);
    changed += frames.changed[k];
    state.SetIterationTime(TimedPresent(*window, *frames.screens[k], cpu));
  }
  // The screen's record of changes (spans of bands) and the pixels that really changed.
  state.counters["dirty px"] =
      benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
  state.counters["changed px"] =
      benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentTypicalFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The window's own work for a typical frame, with no window: finding what changed, at the waste a
// merge may add (state.range(0)). The stored screens are far more than the caches hold, so each is
// read from memory; the warm variant first copies its dirty spans onto one screen, untimed, as the
// live show's screen was just drawn when it is presented. The counters come from one untimed pass
// over the frames, in order: the areas a frame gets, the most any frame gets, and the pixels they
// hold.
void FindChangedAreasTypicalFrame(benchmark::State& state, bool warm) {
  const Frames& frames = TypicalFrames();
  if (!frames.whyNot.empty()) return state.SkipWithError(frames.whyNot.c_str());
  auto shown = std::make_unique<platform::ShownScreen>();
  std::memcpy(shown->pixels, frames.screens.back()->pixels, sizeof shown->pixels);
  std::unique_ptr<Screen> hot = BlankScreen();
  platform::Area areas[platform::kMaxAreas];
  const int mergeWaste = static_cast<int>(state.range(0));
  int64_t count = 0, most = 0, covered = 0;
  for (const auto& screen : frames.screens) {
    const int n = platform::FindChangedAreas(*screen, *shown, areas, mergeWaste);
    count += n;
    most = std::max<int64_t>(most, n);
    for (int k = 0; k < n; ++k)
      covered += (areas[k].x1 - areas[k].x0 + 1) * (areas[k].y1 - areas[k].y0 + 1);
  }
  size_t i = 0;
  for (auto _ : state) {
    const Screen* screen = frames.screens[i++ % frames.screens.size()].get();
    if (warm) {
      LoadSpans(*hot, *screen);
      screen = hot.get();
    }
    const auto start = Clock::now();
    benchmark::DoNotOptimize(platform::FindChangedAreas(*screen, *shown, areas, mergeWaste));
    state.SetIterationTime(Seconds(start));
  }
  const double n = static_cast<double>(frames.screens.size());
  state.counters["areas"] = static_cast<double>(count) / n;
  state.counters["most"] = static_cast<double>(most);
  state.counters["area px"] = static_cast<double>(covered) / n;
}
void BM_FindChangedAreasTypicalFrame(benchmark::State& state) {
  FindChangedAreasTypicalFrame(state, false);
}
void BM_FindChangedAreasTypicalFrameWarm(benchmark::State& state) {
  FindChangedAreasTypicalFrame(state, true);
}
BENCHMARK(BM_FindChangedAreasTypicalFrame)
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindChangedAreasTypicalFrameWarm)
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A present after a frame that changed nothing: nothing is converted or sent.
void BM_PresentUnchanged(benchmark::State& state) {
  Window* const window = Open(state);
  if (window == nullptr) return;
  window->display.Present();
  for (auto _ : state)
    window->display.Present();
}
BENCHMARK(BM_PresentUnchanged);

}  // namespace

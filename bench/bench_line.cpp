// The line primitive, in time per pixel set: lines wholly on the screen, short lines like the
// sparks' trail segments, lines with one end off the screen, and long lines that come from far
// off the screen and cross it (which must skip to the screen rather than walk to it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/raster.h"
#include "platform/screen.h"
#include "support/blank_screen.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Screen;

struct Segment {
  int x1, y1, x2, y2;
};

constexpr int kSegments = 4096;

// Lines of the chosen kind, from a fixed seed.
std::vector<Segment> MakeSegments(int kind) {
  std::mt19937 random(1234 + kind);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<Segment> segments;
  while (static_cast<int>(segments.size()) < kSegments) {
    Segment s{};
    switch (kind) {
      case 0:  // both ends on the screen
        s = {uniform(0, kScreenWidth - 1), uniform(0, kScreenHeight - 1),
             uniform(0, kScreenWidth - 1), uniform(0, kScreenHeight - 1)};
        break;
      case 1: {  // a trail segment: up to 8 pixels each way, on the screen
        const int x = uniform(8, kScreenWidth - 9), y = uniform(8, kScreenHeight - 9);
        s = {x, y, x + uniform(-8, 8), y + uniform(-8, 8)};
        break;
      }
      case 2: {  // one end on the screen, the other up to 1000 pixels beyond an edge
        s = {uniform(0, kScreenWidth - 1), uniform(0, kScreenHeight - 1), 0, 0};
        switch (uniform(0, 3)) {
          case 0:
            s.x2 = -uniform(1, 1000), s.y2 = uniform(-200, kScreenHeight + 200);
            break;
          case 1:
            s.x2 = kScreenWidth - 1 + uniform(1, 1000), s.y2 = uniform(-200, kScreenHeight + 200);
            break;
          case 2:
            s.y2 = -uniform(1, 1000), s.x2 = uniform(-200, kScreenWidth + 200);
            break;
          default:
            s.y2 = kScreenHeight - 1 + uniform(1, 1000), s.x2 = uniform(-200, kScreenWidth + 200);
            break;
        }
        break;
      }
      default: {  // through the screen's middle from up to 16000 pixels off, both ends off it
        const int cx = uniform(100, kScreenWidth - 100), cy = uniform(100, kScreenHeight - 100);
        const int ex = uniform(-16000, 16000), ey = uniform(-16000, 16000);
        if (std::abs(ex) < 2000 && std::abs(ey) < 2000) continue;
        s = {cx - ex / 2, cy - ey / 2, cx + ex / 2, cy + ey / 2};
        break;
      }
    }
    segments.push_back(s);
  }
  return segments;
}

// The on-screen pixels that each line sets: drawn alone on a blank screen, counted in its box and
// erased again.
std::vector<int> PixelsOf(const std::vector<Segment>& segments) {
  auto screen = test_support::BlankScreen();
  std::vector<int> pixels;
  for (const Segment& s : segments) {
    platform::RasterLine(*screen, s.x1, s.y1, s.x2, s.y2, 1);
    int count = 0;
    for (int y = std::max(std::min(s.y1, s.y2), 0);
         y <= std::min(std::max(s.y1, s.y2), kScreenHeight - 1); ++y) {
      for (int x = std::max(std::min(s.x1, s.x2), 0);
           x <= std::min(std::max(s.x1, s.x2), kScreenWidth - 1); ++x)
        count += screen->pixels[y][x];
    }
    platform::RasterLine(*screen, s.x1, s.y1, s.x2, s.y2, 0);
    pixels.push_back(count);
  }
  return pixels;
}

void BM_Line(benchmark::State& state, int kind) {
  const std::vector<Segment> segments = MakeSegments(kind);
  const std::vector<int> pixelsOf = PixelsOf(segments);
  auto screen = test_support::BlankScreen();
  size_t i = 0;
  uint8_t color = 1;
  double pixels = 0;
  for (auto _ : state) {
    const Segment& s = segments[i];
    platform::RasterLine(*screen, s.x1, s.y1, s.x2, s.y2, color);
    pixels += pixelsOf[i];
    if (++i == segments.size()) {
      i = 0;
      color = static_cast<uint8_t>((color & 15) + 1);
      screen->ClearDirty();
    }
  }
  benchmark::DoNotOptimize(screen->pixels[kScreenHeight / 2][kScreenWidth / 2]);
  state.counters["pixels/s"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate);
  // Seconds per pixel, shown with its prefix (n for nanoseconds).
  state.counters["time/pixel"] =
      benchmark::Counter(pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pixels/line"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_Line, on_screen, 0);
BENCHMARK_CAPTURE(BM_Line, trail_segment, 1);
BENCHMARK_CAPTURE(BM_Line, crossing_an_edge, 2);
BENCHMARK_CAPTURE(BM_Line, from_far_off_across, 3);

}  // namespace

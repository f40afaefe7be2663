#include "platform/sdl/changed_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Two rectangles are sent as one when that sends at most this many pixels more: about what a
// rectangle of its own costs an X server at scale 2 (measured under Xvfb, bench_present). Inside a
// band's eight rows that closes gaps of up to kMergeGap columns.
constexpr int kMergeWaste = 64;
constexpr int kMergeGap = kMergeWaste / kBandRows;

int AreaOf(const Area& a) {
  return (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
}

Area Union(const Area& a, const Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Adds `area` to the list, merged into an earlier rectangle that reaches into the band above or
// this one when that wastes little; into the last one when the list is full.
int Add(Area* areas, int count, const Area& area, int nearTop) {
  int best = -1, bestWaste = kMergeWaste + 1;
  for (int i = 0; i < count; ++i) {
    if (areas[i].y1 < nearTop) continue;
    const int waste = AreaOf(Union(areas[i], area)) - AreaOf(areas[i]) - AreaOf(area);
    if (waste < bestWaste) {
      best = i;
      bestWaste = waste;
    }
  }
  if (best < 0 && count == kMaxAreas) best = count - 1;
  if (best >= 0) {
    areas[best] = Union(areas[best], area);
    return count;
  }
  areas[count] = area;
  return count + 1;
}

}  // namespace

int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas) {
  constexpr int kWord = sizeof(uint64_t);
  int count = 0;
  uint64_t diffWords[kScreenWidth / kWord];
  uint8_t diff[kScreenWidth];  // nonzero where a column of the band changed
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    // The span, widened to whole words: outside the span the screen equals what is shown.
    const int w0 = screen.dirtyMinX[b] / kWord, w1 = screen.dirtyMaxX[b] / kWord;
    const int lo = w0 * kWord, hi = w1 * kWord + kWord - 1;
    const size_t width = static_cast<size_t>(hi - lo + 1);
    const int y0 = b * kBandRows, y1 = y0 + kBandRows - 1;

    // Which columns changed in any row of the band, eight at a time.
    for (int w = w0; w <= w1; ++w)
      diffWords[w] = 0;
    for (int y = y0; y <= y1; ++y) {
      const uint8_t* now = screen.pixels[y];
      const uint8_t* was = shown.pixels[y];
      for (int w = w0; w <= w1; ++w) {
        uint64_t a, c;
        std::memcpy(&a, now + w * kWord, kWord);
        std::memcpy(&c, was + w * kWord, kWord);
        diffWords[w] |= a ^ c;
      }
    }
    std::memcpy(diff + lo, diffWords + w0, width);

    // Runs of changed columns with short gaps closed, each trimmed to the rows that changed.
    for (int x = lo; x <= hi;) {
      if (diff[x] == 0) {
        ++x;
        continue;
      }
      int end = x;
      for (int k = x + 1; k <= hi && k - end <= kMergeGap + 1; ++k) {
        if (diff[k] != 0) end = k;
      }
      const size_t runWidth = static_cast<size_t>(end - x + 1);
      int top = y1, bottom = y0;
      for (int y = y0; y <= y1; ++y) {
        if (std::memcmp(&screen.pixels[y][x], &shown.pixels[y][x], runWidth) != 0) {
          top = std::min(top, y);
          bottom = y;
        }
      }
      const Area run = {static_cast<int16_t>(x), static_cast<int16_t>(top),
                        static_cast<int16_t>(end), static_cast<int16_t>(bottom)};
      count = Add(areas, count, run, y0 - kBandRows);
      x = end + 1;
    }

    for (int y = y0; y <= y1; ++y)
      std::memcpy(&shown.pixels[y][lo], &screen.pixels[y][lo], width);
  }
  return count;
}

}  // namespace platform

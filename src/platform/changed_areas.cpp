#include "platform/changed_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

Area Union(const Area& a, const Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels that merging a and b adds.
int Waste(const Area& a, const Area& b) {
  auto size = [](const Area& r) { return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); };
  return size(Union(a, b)) - size(a) - size(b);
}

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas, int mergeWaste) {
  mergeWaste = std::max(mergeWaste, 0);
  // Inside a band's rows a gap of this many columns wastes at most mergeWaste pixels.
  const int gap = mergeWaste / kBandRows;
  int count = 0;
  // The areas a run may merge into: those made or extended in the band above and in its own, whose
  // last row lies there (one further up would waste a band's width at least). A band has fewer
  // runs than columns.
  int16_t lists[2][kScreenWidth];
  int16_t *above = lists[0], *here = lists[1];
  int aboveCount = 0, hereCount = 0, listBand = -2;
  // The rows of the band in which each column changed, bit r for row r; zero past the span.
  uint8_t rows[kScreenWidth + 8];
  ForEachDirtySpan(screen, [&](int b, int x0, int x1) {
    const int y0 = b * kBandRows;
    std::memset(rows + x0, 0, static_cast<size_t>(x1 - x0 + 1) + 8);
    for (int r = 0; r < kBandRows; ++r) {
      const uint8_t* now = screen.pixels[y0 + r];
      uint8_t* was = shown.pixels[y0 + r];
      const uint8_t bit = static_cast<uint8_t>(1u << r);
      // Without a branch, so that the compiler compares many columns at once.
      for (int x = x0; x <= x1; ++x) {
        rows[x] |= now[x] != was[x] ? bit : 0;
        was[x] = now[x];
      }
    }

    std::swap(above, here);
    aboveCount = listBand == b - 1 ? hereCount : 0;
    hereCount = 0;
    listBand = b;
    // The first changed column from x on, eight unchanged ones at a time; past x1 when none.
    auto nextChanged = [&](int x) {
      while (x <= x1 && rows[x] == 0)
        x += Load8(rows + x) == 0 ? 8 : 1;  // zero past the span
      return x;
    };
    for (int x = nextChanged(x0); x <= x1;) {
      // A run of changed columns with gaps of at most `gap` closed, trimmed to the rows that
      // changed.
      int last = x, next = nextChanged(x + 1);
      unsigned changedRows = rows[x];
      while (next <= x1 && next - last <= gap + 1) {
        last = next;
        changedRows |= rows[next];
        next = nextChanged(next + 1);
      }
      const Area run = {
          static_cast<int16_t>(x), static_cast<int16_t>(y0 + __builtin_ctz(changedRows)),
          static_cast<int16_t>(last), static_cast<int16_t>(y0 + 31 - __builtin_clz(changedRows))};
      x = next;

      // Merged into the area in reach that wastes least, the later of two that waste the same,
      // when that wastes at most mergeWaste; into the least wasteful, or the last made, when the
      // list is full.
      int best = -1, bestWaste = count < kMaxAreas ? mergeWaste : INT32_MAX;
      auto consider = [&](int i) {
        const Area& a = areas[i];
        // An area g columns to the side wastes g pixels at least.
        if (a.x0 - run.x1 - 1 > bestWaste || run.x0 - a.x1 - 1 > bestWaste) return;
        const int waste = Waste(a, run);
        if (waste < bestWaste || (waste == bestWaste && i > best)) {
          best = i;
          bestWaste = waste;
        }
      };
      for (int k = 0; k < aboveCount; ++k)
        consider(above[k]);
      for (int k = 0; k < hereCount; ++k)
        consider(here[k]);
      if (best < 0 && count == kMaxAreas) best = count - 1;
      if (best >= 0) {
        areas[best] = Union(areas[best], run);
      } else {
        best = count;
        areas[count++] = run;
      }
      here[hereCount++] = static_cast<int16_t>(best);
    }
  });
  return count;
}

int DirtySpanAreas(const Screen& screen, Area* areas) {
  int count = 0;
  ForEachDirtySpan(screen, [&](int b, int x0, int x1) {
    areas[count++] = {static_cast<int16_t>(x0), static_cast<int16_t>(b * kBandRows),
                      static_cast<int16_t>(x1),
                      static_cast<int16_t>(b * kBandRows + kBandRows - 1)};
  });
  return count;
}

}  // namespace platform

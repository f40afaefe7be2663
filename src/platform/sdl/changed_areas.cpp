#include "platform/sdl/changed_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Columns are compared sixteen at a time, and a band's changed columns are kept as bits.
constexpr int kChunk = 16;
constexpr int kWords = kScreenWidth / 64;
using Bits = uint64_t[kWords];

// Bit i is set where now[i] and was[i] differ, for i in 0..15; was is then brought up to now.
// Both are 16-byte aligned: rows of the screen and the copy are, and chunks start at multiples of
// sixteen.
inline uint32_t CompareAndCopy(const uint8_t* now, uint8_t* was) {
#if defined(__SSE2__)
  const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(now));
  const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(was));
  _mm_store_si128(reinterpret_cast<__m128i*>(was), a);
  return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFFu;
#else
  uint32_t bits = 0;
  for (int i = 0; i < kChunk; ++i) {
    bits |= static_cast<uint32_t>(now[i] != was[i]) << i;
    was[i] = now[i];
  }
  return bits;
#endif
}

// The first column from `from` on, before `end`, whose bit is `set`; `end` when there is none.
int Next(const Bits& bits, int from, int end, bool set) {
  while (from < end) {
    const uint64_t word = set ? bits[from >> 6] : ~bits[from >> 6];
    const uint64_t rest = word >> (from & 63);
    if (rest != 0) return std::min(end, from + __builtin_ctzll(rest));
    from = (from | 63) + 1;
  }
  return end;
}

// Whether any bit of columns a..b is set.
bool AnyIn(const Bits& bits, int a, int b) {
  for (int w = a >> 6; w <= b >> 6; ++w) {
    uint64_t word = bits[w];
    if (w == a >> 6) word &= ~uint64_t{0} << (a & 63);
    if (w == b >> 6) word &= ~uint64_t{0} >> (63 - (b & 63));
    if (word != 0) return true;
  }
  return false;
}

int AreaOf(const Area& a) {
  return (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
}

Area Union(const Area& a, const Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int Waste(const Area& a, const Area& b) {
  return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
}

// Adds `area` to the list, merged into the rectangle reaching into the band above or this one that
// wastes least, when that wastes at most `mergeWaste` pixels; into the one that wastes least of
// all when the list is full. Rectangles further up are not looked at: merging with them would
// waste a band's width at least.
int Add(Area* areas, int count, const Area& area, int nearTop, int mergeWaste) {
  int best = -1, bestWaste = mergeWaste;
  for (int i = 0; i < count; ++i) {
    if (areas[i].y1 < nearTop) continue;
    const int waste = Waste(areas[i], area);
    if (waste <= bestWaste) {
      best = i;
      bestWaste = waste;
    }
  }
  if (best < 0 && count == kMaxAreas) {
    for (int i = 0; i < count; ++i) {
      const int waste = Waste(areas[i], area);
      if (best < 0 || waste < bestWaste) {
        best = i;
        bestWaste = waste;
      }
    }
  }
  if (best >= 0) {
    areas[best] = Union(areas[best], area);
    return count;
  }
  areas[count] = area;
  return count + 1;
}

}  // namespace

int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas, int mergeWaste) {
  mergeWaste = std::max(mergeWaste, 0);
  // Inside a band's eight rows a gap of this many columns wastes at most mergeWaste pixels.
  const int gap = mergeWaste / kBandRows;
  int count = 0;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    // The span, widened to whole chunks: outside the span the screen equals what is shown.
    const int c0 = screen.dirtyMinX[b] / kChunk, c1 = screen.dirtyMaxX[b] / kChunk;
    const int lo = c0 * kChunk, end = (c1 + 1) * kChunk;
    const int y0 = b * kBandRows;

    // Which columns changed in each row of the band, and in any row.
    Bits rows[kBandRows], columns;
    for (int w = lo >> 6; w <= (end - 1) >> 6; ++w) {
      columns[w] = 0;
      for (auto& row : rows)
        row[w] = 0;
    }
    for (int r = 0; r < kBandRows; ++r) {
      const uint8_t* now = screen.pixels[y0 + r];
      uint8_t* was = shown.pixels[y0 + r];
      for (int c = c0; c <= c1; ++c)
        rows[r][c >> 2] |= static_cast<uint64_t>(CompareAndCopy(now + c * kChunk, was + c * kChunk))
                           << ((c & 3) * kChunk);
    }
    for (int w = lo >> 6; w <= (end - 1) >> 6; ++w) {
      for (const auto& row : rows)
        columns[w] |= row[w];
    }

    // Runs of changed columns with short gaps closed, each trimmed to the rows that changed.
    for (int x = Next(columns, lo, end, true); x < end;) {
      int last = Next(columns, x, end, false) - 1;
      int next = Next(columns, last + 1, end, true);
      while (next < end && next - last <= gap + 1) {
        last = Next(columns, next, end, false) - 1;
        next = Next(columns, last + 1, end, true);
      }
      int top = kBandRows, bottom = -1;
      for (int r = 0; r < kBandRows; ++r) {
        if (!AnyIn(rows[r], x, last)) continue;
        top = std::min(top, r);
        bottom = r;
      }
      const Area run = {static_cast<int16_t>(x), static_cast<int16_t>(y0 + top),
                        static_cast<int16_t>(last), static_cast<int16_t>(y0 + bottom)};
      count = Add(areas, count, run, y0 - kBandRows, mergeWaste);
      x = next;
    }
  }
  return count;
}

int64_t CopyDirtySpans(const Screen& screen, ShownScreen& shown) {
  int64_t pixels = 0;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    const int x0 = screen.dirtyMinX[b];
    const size_t width = static_cast<size_t>(screen.dirtyMaxX[b] - x0 + 1);
    for (int y = b * kBandRows; y < (b + 1) * kBandRows; ++y)
      std::memcpy(&shown.pixels[y][x0], &screen.pixels[y][x0], width);
    pixels += static_cast<int64_t>(width) * kBandRows;
  }
  return pixels;
}

int64_t DirtyPixels(const Screen& screen) {
  int64_t pixels = 0;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] <= screen.dirtyMaxX[b])
      pixels += (screen.dirtyMaxX[b] - screen.dirtyMinX[b] + 1) * kBandRows;
  }
  return pixels;
}

}  // namespace platform

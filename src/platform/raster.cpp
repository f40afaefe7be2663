#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace platform {

namespace {

constexpr int kMaxX = kScreenWidth - 1;
constexpr int kMaxY = kScreenHeight - 1;

// Integer division rounding toward plus infinity, for a positive divisor.
int64_t CeilDiv(int64_t a, int64_t b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The steps k of a walk from `from` in direction `dir` (+1 or -1) that stay within lo..hi.
void AxisRange(int from, int dir, int lo, int hi, int64_t& kLo, int64_t& kHi) {
  if (dir > 0) {
    kLo = lo - from;
    kHi = hi - from;
  } else {
    kLo = from - hi;
    kHi = from - lo;
  }
}

// The line walk, seen along its major axis. At major step k the minor axis has made
//   m(k) = floor((2 * minor * k + major) / (2 * major))
// steps, which is what the error term of the walk works out to. With that closed form a clipped
// line starts its walk at the first on-screen pixel instead of walking up to it.
struct Walk {
  int64_t major, minor;  // |difference| along each axis, major >= minor, major > 0

  int64_t MinorAt(int64_t k) const { return (2 * minor * k + major) / (2 * major); }
  // Smallest k with MinorAt(k) >= m, for m >= 1.
  int64_t FirstWithMinorAtLeast(int64_t m) const {
    return CeilDiv(2 * major * m - major, 2 * minor);
  }
  // Largest k with MinorAt(k) <= m, for m >= 0.
  int64_t LastWithMinorAtMost(int64_t m) const {
    return CeilDiv(2 * major * m + major, 2 * minor) - 1;
  }
  // The k range in which the minor coordinate stays in mLo..mHi (counted in minor steps).
  void Clip(int64_t mLo, int64_t mHi, int64_t& kLo, int64_t& kHi) const {
    if (minor == 0) {
      if (mLo > 0 || mHi < 0) kHi = kLo - 1;
      return;
    }
    if (mLo > 0) kLo = std::max(kLo, FirstWithMinorAtLeast(mLo));
    if (mHi < 0) {
      kHi = kLo - 1;
    } else {
      kHi = std::min(kHi, LastWithMinorAtMost(mHi));
    }
  }
};

constexpr int kFraction = 40;

// ceil(2^40 / n) for the lengths of lines that fit on the screen.
struct InverseTable {
  uint64_t of[kScreenWidth];
  constexpr InverseTable() : of() {
    for (int n = 1; n < kScreenWidth; ++n) {
      of[n] =
          ((uint64_t{1} << kFraction) + static_cast<uint64_t>(n) - 1) / static_cast<uint64_t>(n);
    }
  }
};
constexpr InverseTable kInverse;

// The walk of a line from `start`, `count` pixels: a step along the major axis every pixel, and
// along the minor axis where the fixed-point sum `minorAt` passes a whole number.
//
// The minor coordinate at step k is floor((2 minor k + major) / (2 major)) = floor(k s + 1/2) with
// s = minor / major. In 40-bit fixed point, with s rounded up, the sum stays below the next whole
// number for every k of a 16-bit line, so the floor is exact, and no step of the loop waits for
// the one before it as the error term of the walk would.
inline void WalkPixels(uint8_t* start, int majorStep, int minorStep, uint64_t minorAt,
                       uint64_t slope, int count, uint8_t color) {
  // Every pixel of a line takes the same colour, so storing one twice changes nothing. The walk
  // goes in blocks of a fixed size, the last block ending on the last pixel and overlapping the
  // one before it: the number of blocks is the same for most segment lengths, and the loop's end
  // is foreseen where a loop of `count` steps would end at a different step on every line.
  const auto block = [&](int first, auto size) {
    uint8_t* p = start + static_cast<ptrdiff_t>(first) * majorStep;
    uint64_t at = minorAt + static_cast<uint64_t>(first) * slope;
    for (int i = 0; i < decltype(size)::value; ++i) {
      p[static_cast<ptrdiff_t>(at >> kFraction) * minorStep] = color;
      at += slope;
      p += majorStep;
    }
  };
  using Eight = std::integral_constant<int, 8>;
  using Four = std::integral_constant<int, 4>;
  if (count >= 8) {
    for (int first = 0; first < count - 8; first += 8)
      block(first, Eight{});
    block(count - 8, Eight{});
  } else if (count >= 4) {
    block(0, Four{});
    block(count - 4, Four{});
  } else {
    for (int i = 0; i < count; ++i) {
      start[static_cast<ptrdiff_t>(minorAt >> kFraction) * minorStep] = color;
      minorAt += slope;
      start += majorStep;
    }
  }
}

constexpr uint64_t kHalf = uint64_t{1} << (kFraction - 1);

bool OnScreen(int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(kScreenWidth) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(kScreenHeight);
}

// A line that does not lie wholly on the screen: only the steps of its walk that land on the
// screen are taken, starting at the first of them.
void RasterCutLine(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color) {
  const int minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const int minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (maxX < 0 || minX > kMaxX || maxY < 0 || minY > kMaxY) return;
  const int diffX = x2 - x1, diffY = y2 - y1;
  if (diffX < INT16_MIN || diffX > INT16_MAX || diffY < INT16_MIN || diffY > INT16_MAX) return;

  const int a = std::abs(diffX), b = std::abs(diffY);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool xMajor = a >= b;
  const Walk walk{xMajor ? a : b, xMajor ? b : a};
  const int majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const int majorDir = xMajor ? sx : sy, minorDir = xMajor ? sy : sx;

  int64_t kFirst = 0, kLast = walk.major, lo, hi, mLo, mHi;
  AxisRange(majorStart, majorDir, 0, xMajor ? kMaxX : kMaxY, lo, hi);
  AxisRange(minorStart, minorDir, 0, xMajor ? kMaxY : kMaxX, mLo, mHi);
  kFirst = std::max<int64_t>(kFirst, lo);
  kLast = std::min<int64_t>(kLast, hi);
  walk.Clip(mLo, mHi, kFirst, kLast);
  if (kFirst > kLast) return;
  const int count = static_cast<int>(kLast - kFirst) + 1;
  screen.pixelsWritten += static_cast<uint64_t>(count);

  const uint64_t scaled = static_cast<uint64_t>(walk.minor) << kFraction;
  const uint64_t major = static_cast<uint64_t>(walk.major);
  const uint64_t slope = scaled / major + (scaled % major != 0 ? 1 : 0);
  const uint64_t minorAt = static_cast<uint64_t>(kFirst) * slope + kHalf;
  const int firstMinor = static_cast<int>(minorAt >> kFraction);
  const int lastMinor =
      static_cast<int>((minorAt + static_cast<uint64_t>(count - 1) * slope) >> kFraction);
  // The walk starts on the screen at the first step's major coordinate and the start's minor one.
  const int majorFirst = majorStart + majorDir * static_cast<int>(kFirst);
  const int majorLast = majorFirst + majorDir * (count - 1);
  const int startX = xMajor ? majorFirst : x1, startY = xMajor ? y1 : majorFirst;
  const int majorStep = xMajor ? majorDir : majorDir * kScreenWidth;
  const int minorStep = xMajor ? minorDir * kScreenWidth : minorDir;
  uint8_t* const pixels = &screen.pixels[0][0];
  WalkPixels(pixels + (static_cast<ptrdiff_t>(startY) * kScreenWidth + startX), majorStep,
             minorStep, minorAt, slope, count, color);

  const int minor0 = minorStart + minorDir * firstMinor, minor1 = minorStart + minorDir * lastMinor;
  const int xa = xMajor ? majorFirst : minor0, xb = xMajor ? majorLast : minor1;
  const int ya = xMajor ? minor0 : majorFirst, yb = xMajor ? minor1 : majorLast;
  screen.MarkDirty(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
}

// The walk of a line wholly on the screen, with its count of pixels; the caller marks it. Minor
// times the rounded-up inverse of major overshoots s by less than minor a step, far below what the
// floor can take in 640 steps. The directions and the axes come from sign masks: which way a line
// runs cannot be foreseen, and a branch on it would be mistaken for every other line.
inline void WalkOnScreen(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int negX = dx >> 31, negY = dy >> 31;  // -1 where the line runs left or up
  const int a = (dx ^ negX) - negX, b = (dy ^ negY) - negY;
  // A zero difference may step either way: it never takes a step along that axis.
  const int stepX = negX | 1, stepY = (negY | 1) * kScreenWidth;
  const int xMajor = -static_cast<int>(a >= b);
  const int major = b + ((a - b) & xMajor), minor = a + b - major;
  const int majorStep = stepY ^ ((stepX ^ stepY) & xMajor);
  const int minorStep = stepX ^ stepY ^ majorStep;
  WalkPixels(&screen.pixels[y1][x1], majorStep, minorStep, kHalf,
             static_cast<uint64_t>(minor) * kInverse.of[major], major + 1, color);
  screen.pixelsWritten += static_cast<uint64_t>(major + 1);
}

// The smaller and the larger of two coordinates, by conditional moves.
inline int Least(int a, int b) {
  return b < a ? b : a;
}
inline int Most(int a, int b) {
  return b > a ? b : a;
}

}  // namespace

void RasterLine(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color) {
  // Both ends tested, without a branch between the two tests.
  if ((static_cast<int>(OnScreen(x1, y1)) & static_cast<int>(OnScreen(x2, y2))) == 0) {
    RasterCutLine(screen, x1, y1, x2, y2, color);
    return;
  }
  WalkOnScreen(screen, x1, y1, x2, y2, color);
  screen.MarkDirty(Least(x1, x2), Least(y1, y2), Most(x1, x2), Most(y1, y2));
}

void RasterSegmentMove(Screen& screen, int x0, int y0, int x1, int y1, int x2, int y2, int x3,
                       int y3, uint8_t color, uint8_t sparkleColor, bool sparkle) {
  // The coordinates come from 16-bit positions, so their differences fit an int.
  const int left = Least(Least(x0, x1), Least(x2, x3));
  const int right = Most(Most(x0, x1), Most(x2, x3));
  const int top = Least(Least(y0, y1), Least(y2, y3));
  const int bottom = Most(Most(y0, y1), Most(y2, y3));
  if (!(((left | top) >= 0) & (right < kScreenWidth) & (bottom < kScreenHeight))) {
    // A spark that has left the screen (below it, mostly) draws nothing at all.
    if ((right < 0) | (left >= kScreenWidth) | (bottom < 0) | (top >= kScreenHeight)) return;
    RasterLine(screen, x0, y0, x1, y1, 0);
    RasterLine(screen, x2, y2, x3, y3, color);
    RasterPixelIf(screen, x3, y3, sparkleColor, sparkle);
    return;
  }
  WalkOnScreen(screen, x0, y0, x1, y1, 0);
  WalkOnScreen(screen, x2, y2, x3, y3, color);
  const unsigned put = static_cast<unsigned>(sparkle);
  screen.pixelsWritten += put;
  uint8_t& p = screen.pixels[y3][x3];
  const uint8_t keep = static_cast<uint8_t>(put - 1u);  // 0xFF when no pixel is put
  p = static_cast<uint8_t>((p & keep) | (sparkleColor & ~keep));
  // Both lines and the pixel lie within the box of the four ends.
  screen.MarkDirty(left, top, right, bottom);
}

namespace {

// Half-width of row dy of the ellipse: the largest d >= 0 with d^2 ry^2 <= rx^2 (ry^2 - dy^2);
// -1 for a row outside it.
int64_t HalfWidth(int64_t rx, int64_t ry, int64_t dy) {
  if (dy < -ry || dy > ry) return -1;
  if (ry == 0) return rx;
  const int64_t rhs = rx * rx * (ry * ry - dy * dy);
  const int64_t ry2 = ry * ry;
  int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(rhs) / static_cast<double>(ry2)));
  while (d > 0 && d * d * ry2 > rhs)
    --d;
  while ((d + 1) * (d + 1) * ry2 <= rhs)
    ++d;
  return d;
}

void Span(Screen& screen, int y, int64_t x0, int64_t x1, uint8_t color) {
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, kMaxX);
  if (x0 > x1) return;
  uint8_t* row = screen.pixels[y];
  std::fill(row + x0, row + x1 + 1, color);
  screen.pixelsWritten += static_cast<uint64_t>(x1 - x0 + 1);
  screen.MarkDirty(static_cast<int>(x0), y, static_cast<int>(x1), y);
}

}  // namespace

void RasterFilledEllipse(Screen& screen, int cx, int cy, int rx, int ry, uint8_t fillColor,
                         uint8_t outlineColor) {
  const int64_t rX = std::abs(rx), rY = std::abs(ry);
  const int64_t yFirst = std::max<int64_t>(cy - rY, 0);
  const int64_t yLast = std::min<int64_t>(cy + rY, kMaxY);
  for (int64_t y = yFirst; y <= yLast; ++y) {
    const int64_t dy = y - cy;
    const int64_t w = HalfWidth(rX, rY, dy);
    // A pixel is inside when it is in the set and so are its four neighbours.
    const int64_t inner = std::min({w - 1, HalfWidth(rX, rY, dy - 1), HalfWidth(rX, rY, dy + 1)});
    const int row = static_cast<int>(y);
    if (inner < 0) {
      Span(screen, row, cx - w, cx + w, outlineColor);
      continue;
    }
    Span(screen, row, cx - inner, cx + inner, fillColor);
    Span(screen, row, cx - w, cx - inner - 1, outlineColor);
    Span(screen, row, cx + inner + 1, cx + w, outlineColor);
  }
}

}  // namespace platform

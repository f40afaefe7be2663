// The drawing primitives, exact to the pixel: put pixel, line and filled ellipse on a Screen.
//
// Coordinates may lie anywhere in the 16-bit range; whatever falls off the screen is clipped, and
// clipping never changes which on-screen pixels a primitive sets. The graphics kernel (graphics.h)
// calls these with its current colours; tests call them directly.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace platform {

// Sets (x, y) when 0 <= x <= 639 and 0 <= y <= 479; any other point is dropped.
inline void RasterPixel(Screen& screen, int x, int y, uint8_t color) {
  if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight) return;
  ++screen.pixelsWritten;
  uint8_t& p = screen.pixels[y][x];
  if (p == color) return;
  p = color;
  screen.MarkDirty(x, y, x, y);
}

// RasterPixel when `put`, and nothing otherwise; the same stores and the same marks, made without
// a branch on `put` or on whether the pixel changes, for pixels whose drawing the caller cannot
// foresee (the sparkle of a spark, by a random draw).
inline void RasterPixelIf(Screen& screen, int x, int y, uint8_t color, bool put) {
  if (!((static_cast<unsigned>(x) < kScreenWidth) & (static_cast<unsigned>(y) < kScreenHeight)))
    return;
  // Bitwise operators throughout: a logical one would bring the branches back.
  const unsigned putBit = static_cast<unsigned>(put);
  screen.pixelsWritten += putBit;
  uint8_t& p = screen.pixels[y][x];
  const unsigned changed = putBit & static_cast<unsigned>(p != color);
  const uint8_t keep = static_cast<uint8_t>(changed - 1u);  // 0xFF when the pixel stays
  p = static_cast<uint8_t>((p & keep) | (color & ~keep));
  // A mark with the clean band's own bounds changes nothing.
  const int b = y / kBandRows;
  const int16_t band = static_cast<int16_t>(b);
  const int16_t column = static_cast<int16_t>(x);
  screen.dirtyMinX[b] =
      Screen::Lower(screen.dirtyMinX[b], changed ? column : int16_t{kScreenWidth});
  screen.dirtyMaxX[b] = Screen::Higher(screen.dirtyMaxX[b], changed ? column : int16_t{-1});
  screen.dirtyMinBand = Screen::Lower(screen.dirtyMinBand, changed ? band : int16_t{kBandCount});
  screen.dirtyMaxBand = Screen::Higher(screen.dirtyMaxBand, changed ? band : int16_t{-1});
}

// The Bresenham walk from (x1, y1) to (x2, y2): max(|dx|, |dy|) + 1 pixels, both ends included,
// the same pixels whenever the same ends come in the same order. A line that is not wholly on the
// screen and whose x2 - x1 or y2 - y1 does not fit 16 bits is dropped.
void RasterLine(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color);

// A moving segment: RasterLine(x0, y0, x1, y1) in colour 0, RasterLine(x2, y2, x3, y3) in
// `color`, then RasterPixelIf(x3, y3, sparkleColor, sparkle), with the same stores in the same
// order. When all of it lies on the screen, one dirty mark, the box of the four ends, covers it.
// Coordinates lie in the 16-bit range.
void RasterSegmentMove(Screen& screen, int x0, int y0, int x1, int y1, int x2, int y2, int x3,
                       int y3, uint8_t color, uint8_t sparkleColor, bool sparkle);

// The pixels with (x-cx)^2 ry^2 + (y-cy)^2 rx^2 <= rx^2 ry^2: the interior in fillColor, then the
// outline (the pixels of the set with a 4-neighbour outside it) in outlineColor. A radius of 0
// leaves the segment of the other radius through the centre.
void RasterFilledEllipse(Screen& screen, int cx, int cy, int rx, int ry, uint8_t fillColor,
                         uint8_t outlineColor);

}  // namespace platform

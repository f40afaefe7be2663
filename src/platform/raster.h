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
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  uint8_t& p = screen.pixels[y][x];
  if (p == color) return;
  p = color;
  screen.MarkDirty(x, y, x, y);
}

// The pixels of the walk from (x1, y1) to (x2, y2) that lie on the screen: max(|dx|, |dy|) + 1
// pixels, both ends included, the same pixels whenever the same ends come in the same order. A
// line that is not wholly on the screen and whose x2 - x1 or y2 - y1 does not fit 16 bits is
// dropped.
void RasterLine(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color);

// The pixels with (x-cx)^2 ry^2 + (y-cy)^2 rx^2 <= rx^2 ry^2: the interior in fillColor, then the
// outline (the pixels of the set with a 4-neighbour outside it) in outlineColor. A radius of 0
// leaves the segment of the other radius through the centre. Radii lie in the 16-bit range.
void RasterFilledEllipse(Screen& screen, int cx, int cy, int rx, int ry, uint8_t fillColor,
                         uint8_t outlineColor);

}  // namespace platform

/*
 * Empties the dirty marks or blanks the pixels, leaving pixelsWritten alone.
 */
#include "platform/screen.h"

#include <cstring>

namespace platform {

void Screen::ClearDirty() {
  for (int b = 0; b < kBandCount; ++b) {
    // Inverted bounds: the first Widen replaces both.
    dirtyMinX[b] = kScreenWidth;
    dirtyMaxX[b] = -1;
  }
  dirtyMinBand = kBandCount;
  dirtyMaxBand = -1;
}

void Screen::Clear() {
  std::memset(pixels, 0, sizeof pixels);
  MarkAllDirty();
}

}  // namespace platform

// Converting screen pixels to window pixels: palette indices to 32-bit pixels of the window's
// format, each screen pixel a scale x scale block. The window backend's Repaint calls it for every
// rectangle it sends.
//
// On processors with SSSE3 sixteen pixels are looked up at once (a palette index is four bits:
// one byte shuffle per byte of the pixel). Elsewhere a table of 256 pixel values does it one pixel
// at a time. Both give the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelTable {
  uint32_t value[256];   // pixel value of each palette index (index & 15)
  uint8_t bytes[4][16];  // byte k of the pixel value of each of the 16 colours
  uint64_t pair[256];    // the value twice side by side, for the table path at scale 2
};

// Fills `table` from the 16 pixel values of the palette's colours.
void MakePixelTable(const uint32_t (&colors)[16], PixelTable& table);

// Writes `rows` rows of screen pixels, each src[0..n) with rows `srcPitch` bytes apart, at
// `scale` into window rows starting at `dst`, `pitch` bytes apart (scale of them for each screen
// row).
void ConvertRect(const PixelTable& table, const uint8_t* src, ptrdiff_t srcPitch, int n, int rows,
                 uint8_t* dst, ptrdiff_t pitch, int scale);

// One screen row of ConvertRect without the fast path, for comparing the two.
void ConvertRunByTable(const PixelTable& table, const uint8_t* src, int n, uint8_t* dst,
                       ptrdiff_t pitch, int scale);

}  // namespace platform

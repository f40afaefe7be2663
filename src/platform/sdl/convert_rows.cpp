#include "platform/sdl/convert_rows.h"

#include <cstring>

namespace platform {

void MakePixelTable(const uint32_t (&colors)[16], PixelTable& table) {
  for (int i = 0; i < 256; ++i) {
    table.value[i] = colors[i & 15];
    table.pair[i] = table.value[i] | static_cast<uint64_t>(table.value[i]) << 32;
  }
}

namespace {

// One screen row: src[0..n) into `scale` window rows from `dst`.
void ConvertRow(const PixelTable& table, const uint8_t* src, int n, uint8_t* dst, ptrdiff_t pitch,
                int scale) {
  if (scale == 2) {
    for (int x = 0; x < n; ++x) {
      const uint64_t pair = table.pair[src[x]];
      std::memcpy(dst + 8 * x, &pair, sizeof pair);
      std::memcpy(dst + pitch + 8 * x, &pair, sizeof pair);
    }
    return;
  }
  // The first window row, then copies of it.
  uint32_t* const out = reinterpret_cast<uint32_t*>(dst);
  for (int x = 0; x < n; ++x) {
    const uint32_t v = table.value[src[x]];
    for (int k = 0; k < scale; ++k)
      out[x * scale + k] = v;
  }
  const size_t rowBytes = static_cast<size_t>(n) * static_cast<size_t>(scale) * 4;
  for (int k = 1; k < scale; ++k)
    std::memcpy(dst + k * pitch, dst, rowBytes);
}

}  // namespace

void ConvertRect(const PixelTable& table, const uint8_t* src, ptrdiff_t srcPitch, int n, int rows,
                 uint8_t* dst, ptrdiff_t pitch, int scale) {
  for (int r = 0; r < rows; ++r, src += srcPitch, dst += pitch * scale)
    ConvertRow(table, src, n, dst, pitch, scale);
}

}  // namespace platform

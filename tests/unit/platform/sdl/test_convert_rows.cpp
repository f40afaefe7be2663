// Screen pixels to window pixels: each screen pixel a block of its colour at every scale, length
// and alignment, and nothing written outside the blocks.
#include "platform/sdl/convert_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace platform {
namespace {

TEST(ConvertRows, EachPixelIsABlockOfItsColourAndNothingElseIsWritten) {
  uint32_t colors[16];
  for (uint32_t i = 0; i < 16; ++i)
    colors[i] = 0x01020304u * (i + 1) ^ (i << 28);
  PixelTable table;
  MakePixelTable(colors, table);
  std::mt19937 random(3);
  std::vector<uint8_t> src(720);
  for (auto& p : src)
    p = static_cast<uint8_t>(random());  // values above 15 too: only the low four bits count

  constexpr uint8_t kUntouched = 0xEE;
  for (int scale = 1; scale <= 4; ++scale) {
    for (int n : {1, 15, 16, 17, 300, 640}) {
      for (int misalign : {0, 4, 8}) {
        // Rows wider than the rectangle, which starts `misalign` bytes into the buffer.
        const ptrdiff_t pitch = (640 * scale + 8) * 4;
        std::vector<uint8_t> window(static_cast<size_t>(pitch * (2 * scale + 1)) + 64, kUntouched);
        uint8_t* const dst = window.data() + misalign;
        // Two rows of the source, 11 bytes apart.
        ConvertRect(table, src.data() + 5, 11, n, 2, dst, pitch, scale);
        for (size_t i = 0; i < window.size(); ++i) {
          const ptrdiff_t at = static_cast<ptrdiff_t>(i) - misalign;
          const ptrdiff_t wy = at / pitch, wx = (at % pitch) / 4;
          const bool inBlock = at >= 0 && wy < 2 * scale && wx < n * scale;
          if (!inBlock) {
            ASSERT_EQ(window[i], kUntouched) << "scale " << scale << ", " << n << " pixels";
            continue;
          }
          const uint8_t index = src[5 + 11 * static_cast<size_t>(wy / scale) + wx / scale];
          const uint32_t expected = colors[index & 15];
          uint8_t bytes[4];
          std::memcpy(bytes, &expected, 4);
          ASSERT_EQ(window[i], bytes[at % 4]) << "scale " << scale << ", " << n << " pixels, +"
                                              << misalign << " at " << wx << "," << wy;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform

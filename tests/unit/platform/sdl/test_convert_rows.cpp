// Screen pixels to window pixels: the fast path gives the table's pixels at every scale, length
// and alignment, and writes nothing outside its blocks.
#include "platform/sdl/convert_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace platform {
namespace {

TEST(ConvertRows, TheFastPathGivesTheTablesPixelsAndStaysInItsBlocks) {
  uint32_t colors[16];
  for (uint32_t i = 0; i < 16; ++i)
    colors[i] = 0x01020304u * (i + 1) ^ (i << 28);
  PixelTable table;
  MakePixelTable(colors, table);
  std::mt19937 random(3);
  std::vector<uint8_t> src(720);
  for (auto& p : src)
    p = static_cast<uint8_t>(random());  // values above 15 too: only the low four bits count

  for (int scale = 1; scale <= 4; ++scale) {
    for (int n : {1, 15, 16, 17, 63, 64, 300, 640}) {
      for (int misalign : {0, 4, 8}) {
        const ptrdiff_t pitch = (640 * scale + 8) * 4;
        std::vector<uint8_t> fast(static_cast<size_t>(pitch * (2 * scale + 1)) + 64, 0xEE);
        std::vector<uint8_t> slow = fast;
        // 16-byte aligned rows, or not, as letterboxing and rectangles give them.
        auto at = [&](std::vector<uint8_t>& v) {
          const uintptr_t base = reinterpret_cast<uintptr_t>(v.data());
          return v.data() + ((16 - base % 16) % 16) + misalign;
        };
        // Two rows of the source, 11 bytes apart.
        ConvertRect(table, src.data() + 5, 11, n, 2, at(fast), pitch, scale);
        ConvertRunByTable(table, src.data() + 5, n, at(slow), pitch, scale);
        ConvertRunByTable(table, src.data() + 16, n, at(slow) + pitch * scale, pitch, scale);
        ASSERT_TRUE(fast == slow) << "scale " << scale << ", " << n << " pixels, +" << misalign;
        uint32_t first;
        std::memcpy(&first, at(fast), 4);
        ASSERT_EQ(first, colors[src[5] & 15]);
      }
    }
  }
}

}  // namespace
}  // namespace platform

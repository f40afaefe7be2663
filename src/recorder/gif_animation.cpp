#include "recorder/gif_animation.h"

#include <algorithm>
#include <cstring>

#include "platform/palette.h"

namespace recorder {

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr int kColorBits = 4;  // 16 colours
constexpr int kMinDelay = 2;
constexpr int kMaxDelay = 0xFFFF;

// The blocks of the file, as GIF89a lays them out; numbers of two bytes are little-endian.
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kApplicationLabel = 0xFF;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kBlockEnd = 0;  // the empty sub-block that ends a run of sub-blocks
// Logical screen flags: a global colour table, 4 bits of colour resolution, 2^4 entries.
constexpr uint8_t kScreenFlags = 0x80 | (kColorBits - 1) << 4 | (kColorBits - 1);
// Graphic control flags: disposal 1, the image stays in place under the next; no user input, no
// transparent colour (whose byte is then 0xFF, as giflib writes it).
constexpr uint8_t kControlFlags = 1 << 2;
constexpr uint8_t kNoTransparentColor = 0xFF;

constexpr uint8_t Low(int v) {
  return static_cast<uint8_t>(v & 0xFF);
}
constexpr uint8_t High(int v) {
  return static_cast<uint8_t>((v >> 8) & 0xFF);
}

// First and last column where two rows differ; false when they are equal.
bool ChangedColumns(const uint8_t* before, const uint8_t* now, int& first, int& last) {
  int x = 0;
  while (x < kWidth && before[x] == now[x])
    ++x;
  if (x == kWidth) return false;
  int y = kWidth - 1;
  while (before[y] == now[y])
    --y;
  first = x;
  last = y;
  return true;
}

}  // namespace

bool ChangedRect(const uint8_t* before, const uint8_t* now, Rect& changed) {
  bool any = false;
  for (int y = 0; y < kHeight; ++y) {
    const size_t offset = static_cast<size_t>(y) * kWidth;
    if (std::memcmp(before + offset, now + offset, kWidth) == 0) continue;
    int first = 0, last = 0;
    ChangedColumns(before + offset, now + offset, first, last);
    if (!any) {
      changed = {first, y, last, y};
      any = true;
    }
    changed.left = std::min(changed.left, first);
    changed.right = std::max(changed.right, last);
    changed.bottom = y;
  }
  return any;
}

GifAnimation::GifAnimation(Output& output, int delayHundredths)
    : output_(output), delay_(std::clamp(delayHundredths, kMinDelay, kMaxDelay)) {
  // GIF89a, for the frame delays and the loop; the logical screen, no background colour, square
  // pixels; its colour table.
  uint8_t start[13 + 3 * platform::kColorCount] = {
      'G',          'I',          'F',           '8',          '9', 'a', Low(kWidth),
      High(kWidth), Low(kHeight), High(kHeight), kScreenFlags, 0,   0};
  for (int i = 0; i < platform::kColorCount; ++i) {
    const platform::Rgb& c = platform::kPalette[static_cast<size_t>(i)];
    start[13 + 3 * i] = c.r;
    start[14 + 3 * i] = c.g;
    start[15 + 3 * i] = c.b;
  }
  // Loop forever: application NETSCAPE2.0, sub-block 1, repeat count 0.
  const uint8_t loop[19] = {kExtensionIntroducer,
                            kApplicationLabel,
                            11,
                            'N',
                            'E',
                            'T',
                            'S',
                            'C',
                            'A',
                            'P',
                            'E',
                            '2',
                            '.',
                            '0',
                            3,
                            1,
                            0,
                            0,
                            kBlockEnd};
  output_.Write(start, sizeof start) && output_.Write(loop, sizeof loop);
}

bool GifAnimation::PutImage(const platform::Screen& screen, const Rect& r) {
  const int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  const uint8_t header[] = {
      // The graphic control extension: how long the image is shown, and that it stays.
      kExtensionIntroducer, kGraphicControlLabel, 4, kControlFlags, Low(delay_), High(delay_),
      kNoTransparentColor, kBlockEnd,
      // The image descriptor: its rectangle; no colour table of its own, not interlaced.
      kImageSeparator, Low(r.left), High(r.left), Low(r.top), High(r.top), Low(width), High(width),
      Low(height), High(height), 0,
      // The LZW code size: the bits of a colour.
      kColorBits};
  if (!output_.Write(header, sizeof header)) return false;
  codes_.Compress(&screen.pixels[r.top][r.left], kWidth, width, height);
  const std::vector<uint8_t>& blocks = codes_.Blocks();
  const uint8_t end = kBlockEnd;
  return output_.Write(blocks.data(), blocks.size()) && output_.Write(&end, 1);
}

bool GifAnimation::AddFrame(const platform::Screen& screen) {
  if (output_.Failed()) return false;
  const uint8_t* now = &screen.pixels[0][0];
  Rect r{0, 0, kWidth - 1, kHeight - 1};
  if (!previous_.empty() && !ChangedRect(previous_.data(), now, r)) r = {0, 0, 0, 0};
  if (!PutImage(screen, r)) return false;
  previous_.assign(now, now + static_cast<size_t>(kWidth) * kHeight);
  return true;
}

bool GifAnimation::Finish() {
  const uint8_t trailer = kTrailer;
  return output_.Write(&trailer, 1);
}

}  // namespace recorder

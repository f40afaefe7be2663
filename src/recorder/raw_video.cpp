#include "recorder/raw_video.h"

#include <array>
#include <cstring>

#include "platform/palette.h"

namespace recorder {

namespace {

constexpr size_t kPixelCount =
    static_cast<size_t>(platform::kScreenWidth) * platform::kScreenHeight;

// The three colour bytes of each byte value and one spare, so that a pixel is one 4-byte copy;
// the spare is overwritten by the next pixel. (A byte-by-byte copy is over twice as slow.) Every
// byte value has an entry: no check, no mask.
using Rgb4 = std::array<uint8_t, 4>;
constexpr std::array<Rgb4, 256> MakeTable() {
  std::array<Rgb4, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const platform::Rgb& c = platform::kPalette[i % platform::kColorCount];
    table[i] = {c.r, c.g, c.b, 0};
  }
  return table;
}
constexpr std::array<Rgb4, 256> kRgbTable = MakeTable();

}  // namespace

void ScreenToRgb(const platform::Screen& screen, uint8_t* rgb) {
  const uint8_t* index = &screen.pixels[0][0];
  for (size_t i = 0; i + 1 < kPixelCount; ++i)
    std::memcpy(rgb + 3 * i, kRgbTable[index[i]].data(), 4);
  // The last pixel has no room for the spare byte.
  std::memcpy(rgb + 3 * (kPixelCount - 1), kRgbTable[index[kPixelCount - 1]].data(), 3);
}

RawVideo::RawVideo(Output& output) : output_(output), frame_(kRawFrameBytes) {}

bool RawVideo::AddFrame(const platform::Screen& screen) {
  ScreenToRgb(screen, frame_.data());
  return output_.Write(frame_.data(), frame_.size());
}

}  // namespace recorder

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

namespace {

constexpr int kChunk = 16;

// Whether the 16 pixels at `now` (a chunk of a screen row) equal those at `was`.
bool SameChunk(const uint8_t* now, const uint8_t* was) {
  return std::memcmp(now, was, kChunk) == 0;
}

}  // namespace

void UpdateRgb(const platform::Screen& screen, uint8_t* indices, uint8_t* rgb) {
  platform::ForEachDirtySpan(screen, [&](int b, int x0, int x1) {
    // The span, widened to whole chunks: outside the span the screen equals `indices`.
    const int c0 = x0 / kChunk, c1 = x1 / kChunk;
    for (int y = b * platform::kBandRows; y < (b + 1) * platform::kBandRows; ++y) {
      const size_t row = static_cast<size_t>(y) * platform::kScreenWidth;
      for (int c = c0; c <= c1; ++c) {
        const size_t at = row + static_cast<size_t>(c) * kChunk;
        const uint8_t* now = &screen.pixels[y][c * kChunk];
        if (SameChunk(now, indices + at)) continue;
        std::memcpy(indices + at, now, kChunk);
        // Four bytes a pixel but the last: its spare byte would land on the next chunk.
        for (int i = 0; i + 1 < kChunk; ++i)
          std::memcpy(rgb + 3 * (at + i), kRgbTable[now[i]].data(), 4);
        std::memcpy(rgb + 3 * (at + kChunk - 1), kRgbTable[now[kChunk - 1]].data(), 3);
      }
    }
  });
}

RawVideo::RawVideo(Output& output) : output_(output), frame_(kRawFrameBytes) {}

bool RawVideo::AddFrame(const platform::Screen& screen) {
  if (indices_.empty()) {
    ScreenToRgb(screen, frame_.data());
    const uint8_t* all = &screen.pixels[0][0];
    indices_.assign(all, all + kPixelCount);
  } else {
    UpdateRgb(screen, indices_.data(), frame_.data());
  }
  return output_.Write(frame_.data(), frame_.size());
}

}  // namespace recorder

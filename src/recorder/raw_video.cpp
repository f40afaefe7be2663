#include "recorder/raw_video.h"

#include <array>

#include "platform/palette.h"

namespace recorder {

namespace {

// A table for every byte value, so that no pixel needs a bounds check or a mask.
struct RgbTable {
  std::array<platform::Rgb, 256> rgb{};
  RgbTable() {
    for (size_t i = 0; i < rgb.size(); ++i)
      rgb[i] = platform::kPalette[i % platform::kColorCount];
  }
};

const RgbTable kRgbTable;

}  // namespace

void ScreenToRgb(const platform::Screen& screen, uint8_t* rgb) {
  for (const auto& row : screen.pixels) {
    for (const uint8_t index : row) {
      const platform::Rgb& c = kRgbTable.rgb[index];
      rgb[0] = c.r;
      rgb[1] = c.g;
      rgb[2] = c.b;
      rgb += 3;
    }
  }
}

RawVideo::RawVideo(Output& output) : output_(output), frame_(kRawFrameBytes) {}

bool RawVideo::AddFrame(const platform::Screen& screen) {
  ScreenToRgb(screen, frame_.data());
  return output_.Write(frame_.data(), frame_.size());
}

}  // namespace recorder

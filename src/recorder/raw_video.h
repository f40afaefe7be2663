// Raw video: each frame as the whole screen in 8-bit RGB, rows top to bottom, pixels left to
// right, 640 x 480 x 3 bytes; what a video encoder reads as `-f rawvideo -pixel_format rgb24`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "recorder/output.h"

namespace recorder {

inline constexpr size_t kRawFrameBytes =
    static_cast<size_t>(platform::kScreenWidth) * platform::kScreenHeight * 3;

// The screen in RGB through the palette, into `rgb` (kRawFrameBytes long).
void ScreenToRgb(const platform::Screen& screen, uint8_t* rgb);

class RawVideo {
 public:
  explicit RawVideo(Output& output);
  // Appends the screen as the next frame; false once the output has failed.
  bool AddFrame(const platform::Screen& screen);

 private:
  Output& output_;
  std::vector<uint8_t> frame_;
};

}  // namespace recorder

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

// Brings `rgb`, the screen in RGB when its pixels were `indices`, up to date with the screen:
// only pixels in the screen's dirty spans that differ from `indices` are converted, and
// `indices` follows them.
void UpdateRgb(const platform::Screen& screen, uint8_t* indices, uint8_t* rgb);

// The frames keep one RGB picture of the screen, renewed only where the screen changed; the
// caller clears the screen's record of changes after each frame (Screen::ClearDirty).
class RawVideo {
 public:
  explicit RawVideo(Output& output);
  // Appends the screen as the next frame; false once the output has failed.
  bool AddFrame(const platform::Screen& screen);

 private:
  Output& output_;
  std::vector<uint8_t> frame_;
  std::vector<uint8_t> indices_;  // the palette indices of frame_; empty before the first frame
};

}  // namespace recorder

// The show as a looping animated GIF, written with giflib (the pixels compressed by gif_codes.h).
//
// One global 16-colour table, the palette of the screen. Each frame of the show is one image of
// the GIF: the first covers the whole screen, every later one only the smallest rectangle that
// holds the pixels changed since the frame before (a single pixel when nothing changed, so that
// every frame keeps its time). Each image stays in place under the next one. The NETSCAPE2.0
// extension makes viewers loop the animation forever.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "recorder/gif_codes.h"
#include "recorder/output.h"

struct GifFileType;

namespace recorder {

// A rectangle of the screen, inclusive bounds.
struct Rect {
  int left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// The smallest rectangle that holds every pixel in which `now` differs from `before` (both
// kScreenWidth x kScreenHeight, row by row); none when they are equal.
bool ChangedRect(const uint8_t* before, const uint8_t* now, Rect& changed);

class GifAnimation {
 public:
  // Starts the GIF on `output`: header, palette, loop. Each frame is shown for
  // `delayHundredths` (at least 2, as viewers slow down anything shorter).
  GifAnimation(Output& output, int delayHundredths);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;
  ~GifAnimation();

  // Appends the screen as the next frame; false once anything has failed.
  bool AddFrame(const platform::Screen& screen);
  // Writes the trailer; false when the GIF is not complete.
  bool Finish();

  // giflib's account of a failure that the output did not cause, else empty.
  const char* EncoderError() const { return encoderError_; }

 private:
  bool Check(int result);
  bool PutImage(const platform::Screen& screen, const Rect& r);

  Output& output_;
  GifFileType* gif_ = nullptr;
  int delay_;
  bool failed_ = false;
  const char* encoderError_ = nullptr;
  std::vector<uint8_t> previous_;  // the screen of the frame before; empty before the first
  GifCodes codes_;
};

}  // namespace recorder

// The show as a looping animated GIF (GIF89a), written here byte for byte: the header, the
// logical screen with the one global 16-colour table (the palette of the screen), the loop, and
// for each frame a graphic control extension and an image, its pixels compressed by gif_codes.h.
// Needs no library; the file is exactly what giflib writes of the same images (the tests compare).
//
// Each frame of the show is one image of the GIF: the first covers the whole screen, every later
// one only the smallest rectangle that holds the pixels changed since the frame before (a single
// pixel when nothing changed, so that every frame keeps its time). Each image stays in place under
// the next one. The NETSCAPE2.0 extension makes viewers loop the animation forever.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "recorder/gif_codes.h"
#include "recorder/output.h"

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
  // `delayHundredths` (at least 2, as viewers slow down anything shorter; at most 65535, the
  // most the file can say).
  GifAnimation(Output& output, int delayHundredths);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // Appends the screen as the next frame; false once the output has failed.
  bool AddFrame(const platform::Screen& screen);
  // Writes the trailer; false when the GIF is not complete. The output tells what failed.
  bool Finish();

 private:
  bool PutImage(const platform::Screen& screen, const Rect& r);

  Output& output_;
  int delay_;
  std::vector<uint8_t> previous_;  // the screen of the frame before; empty before the first
  GifCodes codes_;
};

}  // namespace recorder

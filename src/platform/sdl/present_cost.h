// What a present costs the window, and so what it should send: the window backend's cost model.
//
// An X server's work for a present goes by the rectangle and by the pixel: each rectangle costs a
// fixed amount (a request, its clipping, its copy set up), and each window pixel a little more.
// The model keeps one number, what a rectangle costs in window pixels, measured on the machine
// when the window opens: one small square, many small squares and as many large ones sent, each
// timed a few times (the least of each counts, as the others were disturbed), and as many
// squares of the screen converted, since every pixel sent is also a pixel converted. From that
// number follow the three choices of a present:
//   - two rectangles are merged when the pixels merging adds cost less than a rectangle;
//   - the whole window is sent in one update when that costs less than the rectangles;
//   - the dirty spans are not compared with what the window shows when they cover most of the
//     screen, since the comparison can then save little and costs about as much as converting.
#pragma once

#include <cstdint>

namespace platform {

struct PresentCost {
  // Before the window is measured: about what a rectangle costs under Xvfb.
  int64_t rectPixels = 2000;

  // Times (any unit, the same for all) of updates, each the least of a few tries: one small
  // square, kRects small squares, and kRects large squares, spread over the window; and of
  // converting `convertedPixels` window pixels in squares of the same size.
  struct Timings {
    static constexpr int kRects = 32;
    static constexpr int kSmallSide = 4;   // window pixels
    static constexpr int kLargeSide = 64;  // window pixels
    double one = 0, small = 0, large = 0;
    double converted = 0;
    int64_t convertedPixels = 0;
  };
  // The same number of rectangles gives what the server spends on a pixel; small ones against
  // one what it spends on a rectangle; a pixel costs that and its conversion. Rectangles that
  // cost no more than their pixels give the least cost; timings that make no sense (large
  // squares no dearer than small ones) leave the cost as it was.
  void Calibrate(const Timings& t);

  // The screen pixels a merge may add at `scale` (each is scale x scale window pixels).
  int MergeWaste(int scale) const;

  // Whether one whole update of `windowPixels` costs less than `rects` rectangles holding
  // `areaPixels` screen pixels at `scale`.
  bool SendWhole(int rects, int64_t areaPixels, int scale, int64_t windowPixels) const;

  // Whether the dirty spans, `dirtyPixels` screen pixels, cover most of the screen.
  static bool MostlyDirty(int64_t dirtyPixels);
};

}  // namespace platform

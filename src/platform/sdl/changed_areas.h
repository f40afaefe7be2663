// What a window has to send: the pixels that differ from what it shows, as a few rectangles.
//
// The screen's dirty spans are coarse (one column span for each band of eight rows), and a frame
// of the show changes a few hundred pixels spread over the whole width. Sending whole spans costs
// the window by the pixel; sending every pixel alone costs it by the rectangle. So the window
// keeps a copy of what it shows, compares the dirty spans with it, and gathers the differences
// into rectangles, merging two whenever the pixels that merging adds cost less than a rectangle
// of its own (the window's cost model, present_cost.h, says how many pixels that is).
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace platform {

// A rectangle of screen pixels, x0..x1 and y0..y1 inclusive.
struct Area {
  int16_t x0, y0, x1, y1;
};

// A busy frame of the show changes pixels in a few hundred places; sent in one request, as many
// rectangles as that cost little.
inline constexpr int kMaxAreas = 1024;

// What the window shows, one palette index a pixel.
struct ShownScreen {
  alignas(64) uint8_t pixels[kScreenHeight][kScreenWidth];
};

// Compares the dirty spans of `screen` with `shown`, brings `shown` up to date there, and writes
// to `areas` (room for kMaxAreas) rectangles that together cover every pixel that differed;
// returns how many. Two rectangles become one when that adds at most `mergeWaste` pixels: the
// changes of one band and a rectangle reaching into that band or the band above. Once the list is
// full, further changes go into rectangles near them. Pixels outside the dirty spans, widened to
// whole sixteen-column chunks, are not looked at. The cost is linear in the spans' pixels and in
// the rectangles found.
int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas, int mergeWaste);

// Brings `shown` up to date in the dirty spans of `screen` without comparing; returns the pixels
// of those spans.
int64_t CopyDirtySpans(const Screen& screen, ShownScreen& shown);

// The pixels inside the dirty spans of `screen`.
int64_t DirtyPixels(const Screen& screen);

}  // namespace platform

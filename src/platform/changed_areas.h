// What a window has to send: the pixels that differ from what it shows, as a few rectangles.
// The window backends (sdl/sdl_display.cpp, win32/win32_display.cpp) find them at every present.
//
// The screen's dirty spans are coarse (one column span for each band of eight rows): under a busy
// show they cover a good part of the screen while a few thousand pixels changed. Sending whole
// spans costs the window by the pixel; sending every pixel alone costs it by the rectangle. So the
// window keeps a copy of what it shows, compares the dirty spans with it, and gathers the
// differences into rectangles, merging two whenever that adds at most a given number of pixels.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace platform {

// A rectangle of screen pixels, x0..x1 and y0..y1 inclusive.
struct Area {
  int16_t x0, y0, x1, y1;
};

// A busy frame of the show changes pixels in a few hundred places.
inline constexpr int kMaxAreas = 1024;

// What the window shows, one palette index a pixel.
struct ShownScreen {
  alignas(64) uint8_t pixels[kScreenHeight][kScreenWidth];
};

// Compares the dirty spans of `screen` with `shown`, brings `shown` up to date there, and writes
// to `areas` (room for kMaxAreas) rectangles that together cover every pixel that differed;
// returns how many. The rule, band by band from the top: the band's runs of changed columns, gaps
// of at most mergeWaste / 8 columns closed, each trimmed to the rows that changed; each run is
// merged into the area reaching into the band above or into its own that wastes least (the later
// of two that waste the same) when that adds at most `mergeWaste` pixels, else it is an area of
// its own. Once the list is full, a run goes into the least wasteful area in reach, or the last
// one. Pixels outside the dirty spans are not looked at.
int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas, int mergeWaste);

// The dirty spans of `screen` as they are, one area for each band with one; returns how many.
int DirtySpanAreas(const Screen& screen, Area* areas);

}  // namespace platform

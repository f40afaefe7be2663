// What the window really shows, read back from the X server, against the screen: every window
// pixel, the letterbox included, on each way the window sends its pixels. Needs an X display:
// tests/e2e/window_pixels.sh runs these under private X servers at scales 1, 2 and 3 and at 16
// bits a pixel; without DISPLAY they are skipped.
// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_display.h"
#include "support/blank_screen.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

// The top-level window titled `title`, or 0.
Window FindWindow(Display* display, const char* title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A colour channel of 8 bits as the visual keeps it: the top bits in the mask.
unsigned long Channel(uint8_t value, unsigned long mask) {
  const int shift = __builtin_ctzl(mask), bits = __builtin_popcountl(mask);
  return (static_cast<unsigned long>(value) >> (8 - bits)) << shift;
}

struct Mismatch {
  int count = 0;
  std::string first;
};

// Compares every pixel of the window with the screen shown at the largest whole factor, centred,
// colour 0 around it.
Mismatch CompareWindow(const platform::Screen& screen) {
  Mismatch result;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    result.count = -1;
    result.first = "cannot open the display";
    return result;
  }
  const Window window = FindWindow(display, "Pelmorix");
  XWindowAttributes a{};
  if (window == 0 || XGetWindowAttributes(display, window, &a) == 0) {
    XCloseDisplay(display);
    result.count = -1;
    result.first = "no window titled Pelmorix";
    return result;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  const int scale = std::max(1, std::min(a.width / kScreenWidth, a.height / kScreenHeight));
  const int ox = (a.width - kScreenWidth * scale) / 2, oy = (a.height - kScreenHeight * scale) / 2;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const int sx = (x - ox) / scale, sy = (y - oy) / scale;
      const bool inside = x >= ox && y >= oy && sx < kScreenWidth && sy < kScreenHeight;
      const platform::Rgb& c =
          platform::kPalette[inside ? screen.pixels[sy][sx] & 15 : static_cast<size_t>(0)];
      const unsigned long want = Channel(c.r, a.visual->red_mask) |
                                 Channel(c.g, a.visual->green_mask) |
                                 Channel(c.b, a.visual->blue_mask);
      const unsigned long got = XGetPixel(image, x, y) &
                                (a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask);
      if (got != want && result.count++ == 0)
        result.first = "window pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       std::to_string(got) + ", not " + std::to_string(want);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return result;
}

struct PathCase {
  const char* name;
  int serverScalesFrom;
};

void PrintTo(const PathCase& path, std::ostream* out) {
  *out << path.name;
}

class WindowPixels : public testing::TestWithParam<PathCase> {};

TEST_P(WindowPixels, WholeScreenThenScatteredChangesShowExactly) {
  const char* expected = std::getenv("PELMORIX_EXPECT_PATHS");
  if (expected == nullptr || std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "run by tests/e2e/window_pixels.sh";
  const PathCase& path = GetParam();
  auto screen = test_support::BlankScreen();
  std::mt19937 random(11);
  for (auto& row : screen->pixels) {
    for (auto& p : row)
      p = static_cast<uint8_t>(random() & 15);
  }
  platform::SdlPlace place;
  place.serverScalesFrom = path.serverScalesFrom;
  platform::SdlDisplay display(place);
  ASSERT_TRUE(display.Open(*screen)) << display.OpenFailure();
  // What the server allows decides the way.
  const std::string way = std::string(";") + path.name + "=" + display.SendPath() + ";";
  EXPECT_NE(std::string(expected).find(way), std::string::npos)
      << way << " is not among " << expected;
  display.Pump();  // the window's first exposure repaints it whole
  display.Present();
  Mismatch whole = CompareWindow(*screen);
  EXPECT_EQ(whole.count, 0) << "after the whole screen: " << whole.first;

  // Scattered pixels, short lines and a block, in several presents: the rectangles the window
  // finds and merges, at the screen's edges too. A pixel set to the colour it has changes
  // nothing, and one sent that did not change shows what it showed: either way the comparison
  // holds.
  for (int round = 0; round < 3; ++round) {
    // Few enough changes that the window sends rectangles, not the whole screen.
    for (int i = 0; i < 60; ++i) {
      const int x = static_cast<int>(random() % kScreenWidth);
      const int y = 96 + static_cast<int>(random() % 80);
      screen->pixels[y][x] = static_cast<uint8_t>(random() & 15);
      screen->MarkDirty(x, y, x, y);
    }
    for (int x = 0; x < 40; ++x) {
      screen->pixels[kScreenHeight - 1][kScreenWidth - 1 - x] = static_cast<uint8_t>(round + 3);
      screen->pixels[round * 7][x] = static_cast<uint8_t>(round + 9);
    }
    screen->MarkDirty(kScreenWidth - 40, kScreenHeight - 1, kScreenWidth - 1, kScreenHeight - 1);
    screen->MarkDirty(0, round * 7, 39, round * 7);
    for (int y = 200; y < 230; ++y) {
      for (int x = 300 + round; x < 350; ++x)
        screen->pixels[y][x] = static_cast<uint8_t>((x + y + round) & 15);
    }
    screen->MarkDirty(300 + round, 200, 349, 229);
    display.Present();
    Mismatch changed = CompareWindow(*screen);
    EXPECT_EQ(changed.count, 0) << "after changes, round " << round << ": " << changed.first;
  }
  display.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WindowPixels,
    testing::Values(PathCase{"sdl", 0}, PathCase{"scaled", 2},
                    PathCase{"shipped", platform::SdlPlace{}.serverScalesFrom}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace

// What the window really shows, read back from the X server, against the screen: every window
// pixel, the letterbox included, after the whole screen and after frames of changes. Needs an X
// display: tests/e2e/window_pixels.sh runs it under private X servers at scales 1 to 4, at 16 bits
// a pixel and without shared memory. On a Wayland compositor that shows the window alone over the
// whole of its output, the output is read back instead (grim): tests/e2e/wayland.sh runs it under
// a headless sway. Without either it is skipped.
// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
// clang-format off
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The pixel of the window at x, y that shows `screen` in a window of width x height: the screen at
// the largest whole factor, centred, colour 0 around it.
const platform::Rgb& Expected(const platform::Screen& screen, int width, int height, int x, int y) {
  const int scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  const int ox = (width - kScreenWidth * scale) / 2, oy = (height - kScreenHeight * scale) / 2;
  const int sx = (x - ox) / scale, sy = (y - oy) / scale;
  const bool inside = x >= ox && y >= oy && sx < kScreenWidth && sy < kScreenHeight;
  return platform::kPalette[inside ? screen.pixels[sy][sx] & 15 : static_cast<size_t>(0)];
}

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
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const platform::Rgb& c = Expected(screen, a.width, a.height, x, y);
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

// The same comparison on Wayland, with the compositor's output, which the window fills, read
// back by grim. The compositor shows a present at its next frame, and may give the window its
// size at any time: the output is read again for a while, after `settle` (the window's events
// taken, the screen presented), until it shows the screen.
Mismatch CompareOutput(const platform::Screen& screen, const std::function<void()>& settle) {
  Mismatch result;
  for (int attempt = 0; attempt < 40; ++attempt) {
    result = {};
    FILE* grim = popen("grim -t ppm -", "r");
    int width = 0, height = 0, depth = 0;
    std::vector<uint8_t> rgb;
    if (grim != nullptr && std::fscanf(grim, "P6 %d %d %d", &width, &height, &depth) == 3 &&
        std::fgetc(grim) != EOF && depth == 255) {
      rgb.resize(static_cast<size_t>(width) * height * 3);
      rgb.resize(std::fread(rgb.data(), 1, rgb.size(), grim));
    }
    if (grim != nullptr) pclose(grim);
    if (rgb.empty() || rgb.size() != static_cast<size_t>(width) * height * 3) {
      result = {-1, "grim gave no picture of the output"};
      return result;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const platform::Rgb& c = Expected(screen, width, height, x, y);
        const uint8_t* got = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if ((got[0] != c.r || got[1] != c.g || got[2] != c.b) && result.count++ == 0)
          result.first = "output pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                         std::to_string(got[0]) + "," + std::to_string(got[1]) + "," +
                         std::to_string(got[2]) + ", not " + std::to_string(c.r) + "," +
                         std::to_string(c.g) + "," + std::to_string(c.b);
      }
    }
    if (result.count == 0) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settle();
  }
  return result;
}

// The changes of one frame. A pixel set to the colour it has changes nothing, and one sent that
// did not change shows what it showed: either way the comparison holds.
using Change = void (*)(platform::Screen&, std::mt19937&, int frame);

// Scattered pixels in a strip of bands: the rectangles the window finds and merges.
void Scattered(platform::Screen& screen, std::mt19937& random, int) {
  for (int i = 0; i < 60; ++i) {
    const int x = static_cast<int>(random() % kScreenWidth);
    const int y = 96 + static_cast<int>(random() % 80);
    screen.pixels[y][x] = static_cast<uint8_t>(random() & 15);
    screen.MarkDirty(x, y, x, y);
  }
}

// Short lines on the screen's edges and a block.
void EdgesAndBlock(platform::Screen& screen, std::mt19937&, int frame) {
  for (int x = 0; x < 40; ++x) {
    screen.pixels[kScreenHeight - 1][kScreenWidth - 1 - x] = static_cast<uint8_t>(frame + 3);
    screen.pixels[frame % 13][x] = static_cast<uint8_t>(frame + 9);
  }
  screen.MarkDirty(kScreenWidth - 40, kScreenHeight - 1, kScreenWidth - 1, kScreenHeight - 1);
  screen.MarkDirty(0, frame % 13, 39, frame % 13);
  for (int y = 200; y < 230; ++y) {
    for (int x = 300 + frame; x < 350; ++x)
      screen.pixels[y][x] = static_cast<uint8_t>((x + y + frame) & 15);
  }
  screen.MarkDirty(300 + frame, 200, 349, 229);
}

// Isolated pixels all over the screen: many small areas.
void Sparse(platform::Screen& screen, std::mt19937& random, int) {
  for (int i = 0; i < 1500; ++i) {
    const int x = static_cast<int>(random() % (kScreenWidth / 8)) * 8;
    const int y = static_cast<int>(random() % (kScreenHeight / 4)) * 4;
    screen.pixels[y][x] = static_cast<uint8_t>(random() & 15);
    screen.MarkDirty(x, y, x, y);
  }
}

// Most of the screen.
void MostOfTheScreen(platform::Screen& screen, std::mt19937& random, int) {
  for (int y = 0; y < kScreenHeight * 3 / 4; ++y) {
    for (auto& p : screen.pixels[y])
      p = static_cast<uint8_t>(random() & 15);
  }
  screen.MarkDirty(0, 0, kScreenWidth - 1, kScreenHeight * 3 / 4 - 1);
}

TEST(WindowPixels, WholeScreenThenChangingFramesShowExactly) {
  const bool wayland =
      std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (std::getenv("PELMORIX_WINDOW_PIXELS") == nullptr ||
      (std::getenv("DISPLAY") == nullptr && !wayland))
    GTEST_SKIP() << "run by tests/e2e/window_pixels.sh and tests/e2e/wayland.sh";

  auto screen = test_support::BlankScreen();
  std::mt19937 random(11);
  for (auto& row : screen->pixels) {
    for (auto& p : row)
      p = static_cast<uint8_t>(random() & 15);
  }
  platform::SdlDisplay display;
  ASSERT_TRUE(display.Open(*screen)) << display.OpenFailure();
  const auto compare = [&](const platform::Screen& shown) {
    if (!wayland) return CompareWindow(shown);
    return CompareOutput(shown, [&] {
      display.Pump();
      display.Present();
    });
  };
  // A present returns once the server has copied what it sent.
  display.Pump();  // the window's first exposure repaints it whole
  display.Present();
  Mismatch whole = compare(*screen);
  EXPECT_EQ(whole.count, 0) << "after the whole screen: " << whole.first;

  // Frames of each kind in turn, each presented as soon as it is drawn, as the show does; the
  // window is read back after some of them.
  const struct {
    const char* name;
    Change change;
  } kinds[] = {{"scattered", Scattered},
               {"edges and a block", EdgesAndBlock},
               {"sparse", Sparse},
               {"most of the screen", MostOfTheScreen}};
  constexpr int kFrames = 24;
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto& kind = kinds[static_cast<size_t>(frame) % std::size(kinds)];
    kind.change(*screen, random, frame);
    display.Present();
    if (frame % 5 != 4 && frame != kFrames - 1) continue;
    Mismatch changed = compare(*screen);
    EXPECT_EQ(changed.count, 0) << "after frame " << frame << " (" << kind.name
                                << "): " << changed.first;
  }
  display.Close();
}

}  // namespace

// The drawing primitives, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "platform/random.h"
#include "platform/raster.h"
#include "support/blank_screen.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Screen;
using test_support::BlankScreen;

using Pixels = std::set<std::pair<int, int>>;

// Collects every pixel whose colour is not 0. A pixel drawn in colour 0 looks the same as one
// never drawn, so the tests draw in other colours on a blank screen, or expect an empty set after
// erasing.
Pixels Lit(const Screen& screen) {
  Pixels lit;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.pixels[y][x] != 0) lit.insert({x, y});
    }
  }
  return lit;
}

// The walk as the line is defined: every pixel it visits, on the screen or not.
Pixels ReferenceWalk(int x1, int y1, int x2, int y2, bool onScreenOnly = true) {
  Pixels visited;
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // err holds both distances, dy being negative. From 0,0 to 3,1: dx is 3, dy is -1, err starts at
  // 2, and the walk visits 0,0, 1,0, 2,1 and 3,1. The loop ends only on the exact end point.
  int err = dx + dy, x = x1, y = y1;
  for (;;) {
    if (!onScreenOnly || (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight))
      visited.insert({x, y});
    if (x == x2 && y == y2) break;
    // e2 is taken once, before either step, so that both tests judge the same error and a diagonal
    // step can move x and y together. Both tests include equality, which settles the ties:
    // changing either one selects other pixels.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return visited;
}

TEST(PutPixel, SetsOnlyPointsOnTheScreen) {
  auto screen = BlankScreen();
  // The first points lie just past each edge. Each axis must be checked by itself: an offset into
  // the whole array would put 640,0 at the start of row 1 and -1,5 at the end of row 4.
  for (auto [x, y] : {std::pair{0, 480}, {640, 0}, {-1, 5}, {5, -1}, {32767, 32767}})
    platform::RasterPixel(*screen, x, y, 15);
  EXPECT_TRUE(Lit(*screen).empty());
  platform::RasterPixel(*screen, 639, 479, 12);
  platform::RasterPixel(*screen, 0, 0, 3);
  EXPECT_EQ(Lit(*screen), (Pixels{{639, 479}, {0, 0}}));
  EXPECT_EQ(screen->pixels[479][639], 12);
}

TEST(Line, MatchesTheWalkForLinesOnAndAcrossTheScreen) {
  // Random end points on the screen, near it and far off it, every octant.
  platform::Pcg32 random;
  random.Seed(7);
  const int ranges[] = {640, 800, 2000, 70000};
  for (int range : ranges) {
    for (int n = 0; n < 400; ++n) {
      const auto coordinate = [&](int size) {
        // Centres the range on the screen. For x, a range of 640 gives 0 to 639 and one of 2000
        // gives -680 to 1319; 70000 gives -34680 to 35319, which the clamps below cut to 16 bits.
        return static_cast<int>(random.Below(static_cast<uint32_t>(range))) - (range - size) / 2;
      };
      int x1 = coordinate(640), y1 = coordinate(480), x2 = coordinate(640), y2 = coordinate(480);
      x1 = std::clamp(x1, -32768, 32767);
      x2 = std::clamp(x2, -32768, 32767);
      y1 = std::clamp(y1, -32768, 32767);
      y2 = std::clamp(y2, -32768, 32767);
      // Two ends that fit 16 bits can still lie too far apart: -20000 to 20000 spans 40000. The
      // reference walk knows no such limit and would visit pixels that RasterLine leaves alone.
      const bool fits = std::abs(x2 - x1) <= 32767 && std::abs(y2 - y1) <= 32767;
      const bool inside = std::min(x1, x2) >= 0 && std::max(x1, x2) < kScreenWidth &&
                          std::min(y1, y2) >= 0 && std::max(y1, y2) < kScreenHeight;
      if (!fits && !inside) continue;  // dropped lines are checked below
      auto screen = BlankScreen();
      platform::RasterLine(*screen, x1, y1, x2, y2, 9);
      ASSERT_EQ(Lit(*screen), ReferenceWalk(x1, y1, x2, y2))
          << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
  }
}

TEST(Line, ShortLinesInEveryDirection) {
  for (int dx = -6; dx <= 6; ++dx) {
    for (int dy = -6; dy <= 6; ++dy) {
      for (auto [x, y] : {std::pair{320, 240}, {2, 3}, {637, 477}}) {
        // Near the edges the line is partly off the screen.
        auto screen = BlankScreen();
        platform::RasterLine(*screen, x, y, x + dx, y + dy, 1);
        const Pixels walk = ReferenceWalk(x, y, x + dx, y + dy);
        ASSERT_EQ(Lit(*screen), walk) << x << "," << y << " +" << dx << "," << dy;
        // Only the lines from the middle stay wholly on the screen, so only their length is known:
        // one pixel for each step along the longer axis and one for the start, 7 for +6,-4. This
        // checks the reference walk itself.
        if (x == 320) {
          EXPECT_EQ(walk.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
        }
      }
    }
  }
}

TEST(Line, EveryLengthUpToFortyInEveryOctant) {
  for (int length = 0; length <= 40; ++length) {
    // Two fifths, rounded down, keeps the slope off the axes and the diagonals from length 3 on:
    // 40 gives 16, while 2 gives 0 and so a straight line. All end points stay on the screen, so
    // clipping plays no part here.
    const int part = length * 2 / 5;
    for (auto [dx, dy] : {std::pair{length, part},
                          {part, length},
                          {-part, length},
                          {-length, part},
                          {-length, -part},
                          {-part, -length},
                          {part, -length},
                          {length, -part}}) {
      auto screen = BlankScreen();
      platform::RasterLine(*screen, 300, 200, 300 + dx, 200 + dy, 7);
      const Pixels walk = ReferenceWalk(300, 200, 300 + dx, 200 + dy);
      ASSERT_EQ(Lit(*screen), walk) << dx << "," << dy;
    }
  }
}

TEST(Line, ColumnClippedAtTheTop) {
  auto screen = BlankScreen();
  platform::RasterLine(*screen, 100, 100, 100, -50, 15);
  Pixels expected;
  for (int y = 0; y <= 100; ++y)
    expected.insert({100, y});
  EXPECT_EQ(Lit(*screen), expected);
}

TEST(Line, OffTheScreenOrTooLongDrawsNothing) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {-10, -10, -1, -500},       // wholly above and left
      {640, 0, 2000, 479},        // wholly right of the screen
      {0, 480, 639, 30000},       // wholly below
      {-32768, 240, 32767, 240},  // crosses the screen, but its length does not fit 16 bits
      {320, -32768, 320, 32767},  // likewise vertical
      {-1, -1, -1, -1},           // a point off the screen
  };
  for (const Case& c : cases) {
    auto screen = BlankScreen();
    platform::RasterLine(*screen, c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_TRUE(Lit(*screen).empty()) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

// Each line is compared with the walk from its own first point, since the order of the ends
// matters: 0,0 to 2,1 passes through 1,1, but 2,1 to 0,0 passes through 1,0. The last line changes
// column between rows -1 and 0, so it shows in column 321 alone; clipping must carry the error
// along to get this right.
TEST(Line, LongLineCrossingTheScreenSetsItsOnScreenPixels) {
  // Lines whose ends lie thousands of pixels away, in both orders.
  const int lines[][4] = {{-16000, -10000, 16000, 10000},
                          {16000, 10000, -16000, -10000},
                          {-5000, 479, 5000, 0},
                          {320, -16000, 321, 16000}};
  for (const auto& l : lines) {
    auto screen = BlankScreen();
    platform::RasterLine(*screen, l[0], l[1], l[2], l[3], 4);
    const Pixels lit = Lit(*screen);
    // Without this, two empty sets would pass as equal.
    EXPECT_FALSE(lit.empty());
    EXPECT_EQ(lit, ReferenceWalk(l[0], l[1], l[2], l[3]));
  }
}

// Erasing relies on a line visiting the same pixels each time, so the ends are given in the same
// order as when it was drawn.
TEST(Line, RedrawInColourZeroErasesIt) {
  auto screen = BlankScreen();
  const int lines[][4] = {{10, 10, 300, 17}, {600, 5, 3, 470}, {-40, 200, 700, 260}, {5, 5, 5, 5}};
  for (const auto& l : lines)
    platform::RasterLine(*screen, l[0], l[1], l[2], l[3], 14);
  for (const auto& l : lines)
    platform::RasterLine(*screen, l[0], l[1], l[2], l[3], 0);
  EXPECT_TRUE(Lit(*screen).empty());
}

// A band is dirty when its least column does not exceed its greatest. With 8 rows to a band, rows
// 20 to 60 touch bands 2 to 7. Each of these must span at least columns 10 to 100, the whole
// line's width, even where the line crosses only part of it; a wider span passes too.
TEST(Line, MarksWhatItDrewAsChanged) {
  auto screen = BlankScreen();
  platform::RasterLine(*screen, 10, 20, 100, 60, 15);
  ASSERT_TRUE(screen->AnyDirty());
  for (int b = 0; b < platform::kBandCount; ++b) {
    const bool touched = b >= 20 / platform::kBandRows && b <= 60 / platform::kBandRows;
    EXPECT_EQ(screen->dirtyMinX[b] <= screen->dirtyMaxX[b], touched) << b;
    if (touched) {
      EXPECT_LE(screen->dirtyMinX[b], 10);
      EXPECT_GE(screen->dirtyMaxX[b], 100);
    }
  }
}

// The disc that a filled ellipse of radius r paints when both colours are the same.
Pixels Disc(int cx, int cy, int r) {
  Pixels disc;
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      // The ellipse's inequality with both radii equal, kept in whole numbers so that no rounding
      // decides an edge pixel. The products grow with the fourth power of r and fit an int up to a
      // radius of 181.
      const bool inSet = (x - cx) * (x - cx) * r * r + (y - cy) * (y - cy) * r * r <= r * r * r * r;
      if (inSet && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) disc.insert({x, y});
    }
  }
  return disc;
}

TEST(FilledEllipse, DiscsNearACornerPaintOnlyTheirOnScreenPart) {
  for (int r : {7, 8}) {
    // The last centre is itself off the screen, yet its disc reaches column 2 or 3 and must still
    // be painted there.
    for (auto [cx, cy] : {std::pair{3, 3}, {320, 240}, {636, 477}, {-5, 100}}) {
      auto screen = BlankScreen();
      platform::RasterFilledEllipse(*screen, cx, cy, r, r, 15, 15);
      EXPECT_EQ(Lit(*screen), Disc(cx, cy, r)) << r << " at " << cx << "," << cy;
    }
  }
  // The radius-8 disc is the radius-7 disc and one ring more.
  EXPECT_EQ(Disc(100, 100, 7).size(), 149u);
  EXPECT_EQ(Disc(100, 100, 8).size(), 197u);
}

TEST(FilledEllipse, OutlineTakesTheDrawingColourAndInteriorTheFill) {
  auto screen = BlankScreen();
  platform::RasterFilledEllipse(*screen, 50, 50, 7, 7, 4, 12);
  const Pixels disc = Disc(50, 50, 7);
  for (auto [x, y] : disc) {
    // A pixel belongs to the outline when one of its four direct neighbours lies outside the disc.
    // At 54,55 the neighbour 55,55 is out (25 + 25 > 49), so it is outline; 54,54 has all four
    // inside and takes the fill.
    const bool edge = !disc.count({x + 1, y}) || !disc.count({x - 1, y}) ||
                      !disc.count({x, y + 1}) || !disc.count({x, y - 1});
    EXPECT_EQ(screen->pixels[y][x], edge ? 12 : 4) << x << "," << y;
  }
  // A black disc one pixel wider covers the white one completely.
  platform::RasterFilledEllipse(*screen, 50, 50, 7, 7, 15, 15);
  // Both colours are 0 because the outline has to erase as well.
  platform::RasterFilledEllipse(*screen, 50, 50, 8, 8, 0, 0);
  EXPECT_TRUE(Lit(*screen).empty());
}

}  // namespace

// What the window sends: rectangles that cover every changed pixel, few and tight.
#include "platform/changed_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace platform {
namespace {

struct Window {
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  std::unique_ptr<ShownScreen> shown = std::make_unique<ShownScreen>();
  Window() {
    std::memset(screen->pixels, 0, sizeof screen->pixels);
    std::memset(shown->pixels, 0, sizeof shown->pixels);
    screen->ClearDirty();
  }
  // A merge waste of the size the window uses.
  std::vector<Area> Find(int mergeWaste = 64) {
    Area areas[kMaxAreas];
    const int n = FindChangedAreas(*screen, *shown, areas, mergeWaste);
    screen->ClearDirty();
    return {areas, areas + n};
  }
};

std::string Show(const std::vector<Area>& areas) {
  std::string text;
  for (const Area& a : areas) {
    char one[48];
    std::snprintf(one, sizeof one, "(%d,%d)-(%d,%d) ", a.x0, a.y0, a.x1, a.y1);
    text += one;
  }
  return text;
}

TEST(ChangedAreas, ExactAreasOfSmallChanges) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> draw;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing drawn", [](Screen&) {}, ""},
      {"a line drawn in the colour it covers",
       [](Screen& s) { RasterLine(s, 10, 10, 300, 200, 0); }, ""},
      {"one pixel", [](Screen& s) { RasterPixel(s, 100, 50, 4); }, "(100,50)-(100,50) "},
      {"the bottom-right pixel", [](Screen& s) { RasterPixel(s, 639, 479, 15); },
       "(639,479)-(639,479) "},
      {"two pixels a few columns apart in a band",
       [](Screen& s) {
         RasterPixel(s, 100, 50, 4);
         RasterPixel(s, 105, 51, 4);
       },
       "(100,50)-(105,51) "},
      {"two pixels far apart in a band",
       [](Screen& s) {
         RasterPixel(s, 100, 50, 4);
         RasterPixel(s, 400, 50, 4);
       },
       "(100,50)-(100,50) (400,50)-(400,50) "},
      {"a short line across two bands", [](Screen& s) { RasterLine(s, 20, 5, 22, 10, 9); },
       "(20,5)-(22,10) "},
      {"the whole screen",
       [](Screen& s) {
         std::memset(s.pixels, 1, sizeof s.pixels);
         s.MarkAllDirty();
       },
       "(0,0)-(639,479) "},
  };
  for (const Case& c : cases) {
    Window w;
    c.draw(*w.screen);
    EXPECT_EQ(Show(w.Find()), c.expected) << c.name;
    EXPECT_EQ(std::memcmp(w.screen->pixels, w.shown->pixels, sizeof w.shown->pixels), 0) << c.name;
    EXPECT_EQ(Show(w.Find()), "") << c.name << ", found again";
  }
}

// How much a merge may waste decides what is merged: the window's cost model gives it.
TEST(ChangedAreas, MergesWhatTheGivenWasteAllows) {
  const struct {
    int mergeWaste;
    std::string expected;
  } cases[] = {
      {0, "(100,50)-(100,50) (105,51)-(105,51) (400,50)-(400,50) (100,70)-(100,70) "},
      {64, "(100,50)-(105,51) (400,50)-(400,50) (100,70)-(100,70) "},
      {600, "(100,50)-(400,51) (100,70)-(100,70) "},  // the pixel 20 rows down is two bands away
  };
  for (const auto& c : cases) {
    Window w;
    RasterPixel(*w.screen, 100, 50, 4);
    RasterPixel(*w.screen, 105, 51, 4);
    RasterPixel(*w.screen, 400, 50, 4);
    RasterPixel(*w.screen, 100, 70, 4);
    EXPECT_EQ(Show(w.Find(c.mergeWaste)), c.expected) << "waste " << c.mergeWaste;
  }
}

// At the screen's own size the window sends the dirty spans as they are: a band's whole rows.
TEST(ChangedAreas, DirtySpansAsTheyAre) {
  Window w;
  RasterPixel(*w.screen, 100, 50, 4);
  RasterPixel(*w.screen, 300, 52, 4);  // the same band: one span
  RasterPixel(*w.screen, 639, 479, 15);
  Area areas[kMaxAreas];
  EXPECT_EQ(Show({areas, areas + DirtySpanAreas(*w.screen, areas)}),
            "(100,48)-(300,55) (639,472)-(639,479) ");
  w.screen->ClearDirty();
  EXPECT_EQ(DirtySpanAreas(*w.screen, areas), 0);
}

// Draws random lines and single pixels, `lines` and `pixels` of them, partly off the screen.
void DrawRandomly(Screen& screen, std::mt19937& random, int lines, int pixels) {
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < lines; ++i) {
    const int x = uniform(-100, 740), y = uniform(-100, 580);
    RasterLine(screen, x, y, x + uniform(-20, 20), y + uniform(-20, 20),
               static_cast<uint8_t>(uniform(0, 15)));
  }
  for (int i = 0; i < pixels; ++i)
    RasterPixel(screen, uniform(0, 639), uniform(0, 479), static_cast<uint8_t>(uniform(0, 15)));
}

const int kWastes[] = {0, 16, 64, 400};

// Random drawing, from a few lines to confetti over the whole screen that fills the list, at each
// merge waste: every pixel that changed lies in an area, areas stay on the screen and within the
// list, the copy is brought up to date in the dirty spans and left as it was outside them.
TEST(ChangedAreas, CoverEveryChangedPixel) {
  std::mt19937 random(99);
  Window w;
  auto before = std::make_unique<ShownScreen>();
  for (int round = 0; round < 64; ++round) {
    const int mergeWaste = kWastes[round / 4 % 4];
    const bool confetti = round % 4 == 3;
    DrawRandomly(*w.screen, random,
                 confetti ? 0 : std::uniform_int_distribution<int>(1, 60)(random),
                 confetti ? 5000 : 30);
    // A pixel outside the dirty spans that the copy shows wrong stays so: it is not looked at.
    int outside = -1;  // the row of that pixel, in column 0
    for (int b = 0; b < kBandCount && outside < 0; ++b) {
      if (w.screen->dirtyMinX[b] > 0) outside = b * kBandRows;
    }
    if (outside >= 0) w.shown->pixels[outside][0] ^= 1;
    std::memcpy(before->pixels, w.shown->pixels, sizeof before->pixels);

    const std::vector<Area> areas = w.Find(mergeWaste);
    const std::string where = "round " + std::to_string(round) + ", waste " +
                              std::to_string(mergeWaste) + ", " + std::to_string(areas.size()) +
                              " areas";
    ASSERT_LE(areas.size(), static_cast<size_t>(kMaxAreas)) << where;
    std::vector<uint8_t> covered(kScreenWidth * kScreenHeight, 0);
    for (const Area& a : areas) {
      ASSERT_TRUE(0 <= a.x0 && a.x0 <= a.x1 && a.x1 < kScreenWidth) << where;
      ASSERT_TRUE(0 <= a.y0 && a.y0 <= a.y1 && a.y1 < kScreenHeight) << where;
      for (int y = a.y0; y <= a.y1; ++y) {
        for (int x = a.x0; x <= a.x1; ++x)
          covered[static_cast<size_t>(y * kScreenWidth + x)] = 1;
      }
    }
    int missed = 0, changed = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (w.screen->pixels[y][x] == before->pixels[y][x] || (x == 0 && y == outside)) continue;
        ++changed;
        if (covered[static_cast<size_t>(y * kScreenWidth + x)] == 0) ++missed;
      }
    }
    EXPECT_EQ(missed, 0) << where << ": " << changed << " pixels changed";
    if (outside >= 0) {
      EXPECT_NE(w.shown->pixels[outside][0], w.screen->pixels[outside][0]) << where;
      w.shown->pixels[outside][0] ^= 1;
    }
    ASSERT_EQ(std::memcmp(w.screen->pixels, w.shown->pixels, sizeof w.shown->pixels), 0) << where;
  }
}

// The rule the areas follow, pixel by pixel and with every earlier area looked at: in each band
// with changes, runs of changed columns with gaps of at most mergeWaste / 8 columns closed, each
// trimmed to the rows that changed, then merged into the area reaching into the band above or its
// own that wastes least (the later of two that waste the same) when that wastes at most
// mergeWaste.
std::vector<Area> AreasByTheRule(const Screen& screen, const ShownScreen& shown, int mergeWaste) {
  auto size = [](const Area& a) { return (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1); };
  auto join = [](const Area& a, const Area& b) {
    return Area{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                std::max(a.y1, b.y1)};
  };
  std::vector<Area> areas;
  for (int b = 0; b < kBandCount; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    const int y0 = b * kBandRows;
    auto changed = [&](int x, int r) {
      return screen.pixels[y0 + r][x] != shown.pixels[y0 + r][x];
    };
    auto column = [&](int x) {
      for (int r = 0; r < kBandRows; ++r) {
        if (changed(x, r)) return true;
      }
      return false;
    };
    const int lo = screen.dirtyMinX[b], hi = screen.dirtyMaxX[b];
    for (int x = lo; x <= hi; ++x) {
      if (!column(x)) continue;
      int last = x;
      for (int next = x + 1; next <= hi && next - last <= mergeWaste / kBandRows + 1; ++next) {
        if (column(next)) last = next;
      }
      int top = kBandRows, bottom = -1;
      for (int r = 0; r < kBandRows; ++r) {
        for (int c = x; c <= last; ++c) {
          if (!changed(c, r)) continue;
          top = std::min(top, r);
          bottom = r;
        }
      }
      const Area run = {static_cast<int16_t>(x), static_cast<int16_t>(y0 + top),
                        static_cast<int16_t>(last), static_cast<int16_t>(y0 + bottom)};
      int best = -1, bestWaste = mergeWaste;
      for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
        if (areas[i].y1 < y0 - kBandRows) continue;
        const int waste = size(join(areas[i], run)) - size(areas[i]) - size(run);
        if (waste <= bestWaste) {
          best = i;
          bestWaste = waste;
        }
      }
      if (best >= 0) {
        areas[best] = join(areas[best], run);
      } else {
        areas.push_back(run);
      }
      x = last;
    }
  }
  return areas;
}

// While the list has room, the areas are those of the rule: looking only at the areas made or
// extended in the band above and in the run's own, and passing over those too far to the side,
// misses no merge.
TEST(ChangedAreas, SameAreasAsTheRule) {
  std::mt19937 random(7);
  Window w;
  int compared = 0;
  for (int round = 0; round < 200; ++round) {
    const int mergeWaste = kWastes[round % 4];
    DrawRandomly(*w.screen, random, std::uniform_int_distribution<int>(1, 120)(random),
                 std::uniform_int_distribution<int>(0, 100)(random));
    const std::vector<Area> expected = AreasByTheRule(*w.screen, *w.shown, mergeWaste);
    const std::vector<Area> areas = w.Find(mergeWaste);
    if (expected.size() >= static_cast<size_t>(kMaxAreas)) continue;
    ++compared;
    EXPECT_EQ(Show(areas), Show(expected)) << "round " << round << ", waste " << mergeWaste;
  }
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace platform

// Golden frames: for fixed seeds and settings, the hash of the screen after chosen frames, so that
// any change of the show's behaviour shows. And properties of whole shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "show/records.h"
#include "support/show_runner.h"

namespace {

// One case line of the golden file: five fields parted by blanks, the last three being comma
// lists. hashes[i] belongs to frames[i], and frames must rise, since RunCase only steps forward.
struct GoldenCase {
  std::string name;
  uint64_t seed;
  std::vector<int> frames, settings;
  std::vector<std::string> hashes;
};

// "20,60" gives {20, 60} and an empty list gives no numbers. An item that doesn't start with a
// number, such as the middle one of "1,,2", makes std::stoi throw.
std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    numbers.push_back(std::stoi(item));
  return numbers;
}

const char* kGoldenPath = PELMORIX_TEST_DATA "/golden.txt";

// Blank lines and # lines go into `comments`, without their place among the cases, so a rewritten
// file has them all at the top.
std::vector<GoldenCase> ReadCases(std::vector<std::string>& comments) {
  std::vector<GoldenCase> cases;
  std::ifstream in(kGoldenPath);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      comments.push_back(line);
      continue;
    }
    std::stringstream fields(line);
    GoldenCase c;
    std::string frames, settings, hashes;
    // >> stops at white space, so neither a name nor a list may contain a blank.
    fields >> c.name >> c.seed >> frames >> settings >> hashes;
    c.frames = Numbers(frames);
    c.settings = Numbers(settings);
    std::stringstream h(hashes);
    for (std::string item; std::getline(h, item, ',');)
      c.hashes.push_back(item);
    cases.push_back(c);
  }
  return cases;
}

bool Blank(const platform::Screen& screen) {
  for (const auto& row : screen.pixels) {
    for (const uint8_t p : row) {
      if (p != 0) return false;
    }
  }
  return true;
}

// The hashes at the case's frames; the frames whose screen is blank into `blankFrames`.
std::vector<std::string> RunCase(const GoldenCase& c, std::vector<int>* blankFrames = nullptr) {
  test_support::HeadlessShow show(c.settings, c.seed);
  std::vector<std::string> hashes;
  // Counts the frames run so far across checkpoints: for frames 100,300 the loop steps 100 times,
  // then 200 more in the same show.
  int done = 0;
  for (int frame : c.frames) {
    for (; done < frame; ++done)
      show.Frame();
    if (blankFrames != nullptr && Blank(show.screen())) blankFrames->push_back(frame);
    // Sixteen hex digits of a 64-bit hash and the closing zero; the padding keeps leading zeros,
    // so equal hashes are equal strings.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(test_support::ScreenHash(show.screen())));
    hashes.push_back(hex);
  }
  return hashes;
}

// The inverse of splitting at commas: no comma before the first item and none after the last.
std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items)
    joined += (joined.empty() ? "" : ",") + item;
  return joined;
}

TEST(Golden, FramesOfFixedSeeds) {
  std::vector<std::string> comments;
  std::vector<GoldenCase> cases = ReadCases(comments);
  // A golden file that can't be opened reads as no cases, and the loops below would then pass
  // without checking anything. Stopping here also comes before the write branch truncates the
  // file.
  ASSERT_GE(cases.size(), 6u);
  // A checkpoint of a blank screen would check no drawing at all.
  const auto expectNoBlank = [](const GoldenCase& c, const std::vector<int>& blankFrames) {
    // The message is evaluated only on failure, so front() is never called on an empty vector.
    EXPECT_TRUE(blankFrames.empty())
        << c.name << ": the screen is blank after frame " << blankFrames.front();
  };
  // Being set is enough, whatever the value. The cases keep their names, seeds, frames and
  // settings; only the hashes are computed anew.
  if (std::getenv("PELMORIX_WRITE_GOLDEN") != nullptr) {
    // Opening truncates the file, so the cases must already have been read.
    std::ofstream out(kGoldenPath);
    for (const auto& line : comments)
      out << line << "\n";
    for (auto& c : cases) {
      std::vector<std::string> settings;
      for (int v : c.settings)
        settings.push_back(std::to_string(v));
      std::vector<std::string> frames;
      for (int f : c.frames)
        frames.push_back(std::to_string(f));
      std::vector<int> blankFrames;
      out << c.name << " " << c.seed << " " << Join(frames) << " " << Join(settings) << " "
          << Join(RunCase(c, &blankFrames)) << "\n";
      expectNoBlank(c, blankFrames);
    }
    // A blank checkpoint fails the test although its hash has been written by then. Without a
    // failure the run counts as skipped, not passed, because nothing was compared.
    if (!HasFailure()) GTEST_SKIP() << "golden frames written";
    return;
  }
  for (const auto& c : cases) {
    std::vector<int> blankFrames;
    // Comparing the joined lists also catches a differing number of hashes.
    EXPECT_EQ(Join(RunCase(c, &blankFrames)), Join(c.hashes)) << c.name;
    expectNoBlank(c, blankFrames);
  }
}

// The repeated run also shows that nothing the first show leaves behind reaches the next one.
TEST(Golden, SameSeedSameShowOtherSeedOtherShow) {
  const std::vector<int> settings = {20, 60, 60, 80, 8, 20, 6, 5, 5, 15, 30, 0, 3, 20};
  GoldenCase c{"", 11, {300}, settings, {}};
  const auto first = RunCase(c);
  EXPECT_EQ(RunCase(c), first);
  c.seed = 12;
  EXPECT_NE(RunCase(c), first);
}

// The colours on the changed parts of the screen since the last look.
std::vector<bool> ColoursSinceLastLook(platform::Screen& screen) {
  // Indexed by colour, 0 to 15. Spans include both ends and may cover unchanged pixels, whose
  // colours count as seen too.
  std::vector<bool> seen(16);
  platform::ForEachDirtySpan(screen, [&](int b, int x0, int x1) {
    for (int y = b * platform::kBandRows; y < (b + 1) * platform::kBandRows; ++y) {
      for (int x = x0; x <= x1; ++x)
        seen[screen.pixels[y][x]] = true;
    }
  });
  // Starts the next look; otherwise old spans would be scanned again.
  screen.ClearDirty();
  return seen;
}

// A flying shell is drawn in 15, a dud past its fuse in 7, and erasing leaves 0. Any other colour
// would come from a burst.
TEST(ShowProperties, DudsAloneShowOnlyBlackGreyAndWhite) {
  // dudChance 100 and one slot: every shell is a dud, and no split child can start.
  test_support::HeadlessShow show({1, 40, 20, 50, 5, 20, 4, 10, 100, 50, 100, 0, 2, 50}, 21);
  platform::Screen& screen = platform::TheScreen();
  screen.ClearDirty();
  bool sawGrey = false;
  for (int frame = 0; frame < 5000; ++frame) {
    show.Frame();
    const std::vector<bool> seen = ColoursSinceLastLook(screen);
    for (int c = 0; c < 16; ++c) {
      if (c == 0 || c == 7 || c == 15) continue;
      ASSERT_FALSE(seen[c]) << "colour " << c << " in frame " << frame;
    }
    sawGrey = sawGrey || seen[7];
  }
  // Without this the test would also pass if no dud ever reached its fuse.
  EXPECT_TRUE(sawGrey);
}

TEST(ShowProperties, NothingIsLeftBehindWhenEverySlotIsIdle) {
  // Few slots and rare launches, so that the whole show often stands idle; flashes, splits,
  // duds and follow-up shells all happen.
  test_support::HeadlessShow show({4, 30, 20, 60, 8, 20, 5, 6, 20, 40, 5, 0, 3, 30}, 31);
  int idleFrames = 0;
  for (int frame = 0; frame < 20000; ++frame) {
    show.Frame();
    bool allIdle = true;
    // Slots count from 1, and the 4 must match the first setting, the number of slots.
    for (int i = 1; i <= 4; ++i)
      allIdle = allIdle && show::shells[i].state == show::ShellIdle;
    if (!allIdle) continue;
    ++idleFrames;
    const auto& pixels = show.screen().pixels;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        ASSERT_EQ(pixels[y][x], 0) << "at " << x << "," << y << " after frame " << frame;
      }
    }
  }
  // The pixel check runs only in idle frames, so enough of them must occur for the test to mean
  // anything.
  EXPECT_GT(idleFrames, 100);
}

// The full load of the benchmarks, and a show of sparkScale 1 whose fast sparks leave the screen
// on every side.
const std::vector<int> kFullLoad = {20, 100, 100, 100, 20, 30, 10, 10, 1, 1, 100, 0, 5, 50};
const std::vector<int> kFastSparks = {20, 60, 20, 100, 20, 30, 1, 2, 5, 20, 100, 0, 2, 50};

TEST(ShowProperties, MarksCoverEveryChangedPixel) {
  for (const auto& settings : {kFullLoad, kFastSparks}) {
    test_support::HeadlessShow show(settings, 5);
    platform::Screen& screen = platform::TheScreen();
    auto before = std::make_unique<platform::Screen>();
    for (int frame = 0; frame < 300; ++frame) {
      // Copy, clear, then step: the marks then describe exactly the changes between the copy and
      // the new screen. Only the pixels of `before` are filled.
      std::memcpy(before->pixels, screen.pixels, sizeof screen.pixels);
      screen.ClearDirty();
      show.Frame();
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        const int b = y / platform::kBandRows;
        for (int x = 0; x < platform::kScreenWidth; ++x) {
          if (before->pixels[y][x] == screen.pixels[y][x]) continue;
          // Each band of kBandRows rows has one column range, both ends included. Marking too much
          // passes; only a changed pixel outside the marks fails.
          ASSERT_TRUE(b >= screen.dirtyMinBand && b <= screen.dirtyMaxBand &&
                      x >= screen.dirtyMinX[b] && x <= screen.dirtyMaxX[b])
              << "at " << x << "," << y << " in frame " << frame;
        }
      }
    }
  }
}

}  // namespace

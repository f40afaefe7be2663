// The frame loop on the headless screen: gravity count, keys, break, pacing against a scripted
// clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame.h"
#include "app/frame_loop.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "show/gravity.h"
#include "show/records.h"
#include "support/show_fixture.h"

namespace {

class FrameLoop : public test_support::ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    config::settings.shellCount = 1;
    random.fallback = 1;  // the one slot never launches: one draw a frame
    platform::CaptureConsole(&console);
  }
  void TearDown() override {
    platform::CaptureConsole(nullptr);
    ShowTest::TearDown();
  }
  // Frames the loop ran, counted by the slot's launch rolls.
  int RunLoopCountingFrames() {
    random.TakeBounds();
    app::RunFrameLoop();
    return static_cast<int>(random.TakeBounds().size());
  }
  std::string console;
};

TEST_F(FrameLoop, GravityCountIsZeroEveryGravityEveryFrames) {
  struct Case {
    int gravityEvery;
    std::vector<int> zeroFrames;
  };
  for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
                        Case{9, {9, 18}}, Case{4, {4, 8, 12, 16}}}) {
    config::odds.gravityEvery = static_cast<int16_t>(c.gravityEvery);
    show::gravityTick = 0;
    std::vector<int> zeroFrames;
    for (int frame = 1; frame <= 18; ++frame) {
      app::RunFrame();
      if (show::gravityTick == 0) zeroFrames.push_back(frame);
    }
    EXPECT_EQ(zeroFrames, c.zeroFrames) << c.gravityEvery;
  }
}

TEST_F(FrameLoop, KeysEndingTheShow) {
  struct Case {
    const char* what;
    std::vector<platform::KeyPress> keys;
    int frames;
  };
  const Case cases[] = {
      {"q", {{'q', 0}}, 1},
      {"Q", {{'Q', 0}}, 1},
      {"Esc", {{27, 0}}, 1},
      {"q behind three other keys", {{'a', 0}, {'1', 0}, {13, 0}, {'q', 0}}, 4},
      {"PgDn reads as 0, then 81: Q", {{0, 81}}, 2},
      {"Alt+F10 reads as 0, then 113: q", {{0, 113}}, 2},
      {"F1 then Esc", {{0, 59}, {27, 0}}, 3},
      {"Ctrl+C is an ordinary key", {{3, 0}, {'q', 0}}, 2},
  };
  for (const Case& c : cases) {
    platform::ResetKeyboard();
    for (const auto& key : c.keys)
      platform::PushKey(key);
    EXPECT_EQ(RunLoopCountingFrames(), c.frames) << c.what;
  }
}

TEST_F(FrameLoop, CloseButtonEndsTheShowAtTheEndOfTheFrame) {
  platform::PushKey({'x', 0});
  platform::RequestClose();
  EXPECT_EQ(RunLoopCountingFrames(), 1);
}

TEST_F(FrameLoop, BreakEmptiesTheQueueWritesCaretCAndEndsWith255) {
  platform::PushKey({'a', 0});
  platform::PushKey({'b', 0});
  platform::RaiseBreak();
  EXPECT_TRUE(platform::KeyPressed());
  try {
    app::RunFrameLoop();
    FAIL() << "the loop went on after the break";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
  EXPECT_EQ(console, "^C\n");
  EXPECT_FALSE(platform::KeyPressed());
}

TEST(KeyOfFrame, UpperCasesOnlyLetters) {
  platform::ResetKeyboard();
  EXPECT_EQ(app::KeyOfFrame(), 0);
  for (uint8_t c : {'q', 'z', '{', '1', 'Q', '\x1b'}) {
    platform::PushKey({c, 0});
    const uint8_t expected = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
    EXPECT_EQ(app::KeyOfFrame(), expected);
  }
}

class Pacing : public FrameLoop {
 protected:
  static constexpr int64_t kHundredthNs = 10000000;
  static constexpr int64_t kHourNs = 3600 * 100 * kHundredthNs;
};

TEST_F(Pacing, EndsExactlyFrameDelayHundredthsAfterTheLastReading) {
  // Every frameDelay, from lastFrameTime readings spread over the whole hour, with the frame's
  // drawing having taken a part of a hundredth already. The wait sleeps in pieces of up to
  // three hundredths, reading the clock after each, and ends at the first reading that is
  // frameDelay on: not one hundredth later.
  const int64_t drawn[] = {0, 3000000, kHundredthNs - 1};
  int n = 0;
  for (int frameDelay = 1; frameDelay <= 50; ++frameDelay) {
    for (int last = 0; last + frameDelay < 360000; last += 7919) {
      config::settings.frameDelay = static_cast<int16_t>(frameDelay);
      const int64_t hourStart = (n % 24) * kHourNs;
      clock.nowNs = hourStart + last * kHundredthNs + drawn[n++ % 3];
      clock.readings = 0;
      app::PaceFrame({last});
      ASSERT_EQ(clock.nowNs, hourStart + (last + frameDelay) * kHundredthNs)
          << "frameDelay " << frameDelay << ", last reading " << last;
      ASSERT_EQ(clock.readings, (frameDelay + 2) / 3 + 1) << "frameDelay " << frameDelay;
      ASSERT_EQ(platform::ClockSeconds().hundredths, last + frameDelay);
    }
  }
}

TEST_F(Pacing, FramesOfTheLoopAreFrameDelayHundredthsApart) {
  // Five frames (four other keys, then q) from 10:20:30.00 and 3 ms: the first frame does not
  // wait (its lastFrameTime is 0), each of the other four waits exactly frameDelay hundredths.
  for (int frameDelay : {1, 2, 3, 5, 10, 50}) {
    config::settings.frameDelay = static_cast<int16_t>(frameDelay);
    clock.Set(10, 20, 30, 0);
    clock.nowNs += 3000000;
    const int64_t start = clock.nowNs - 3000000;
    platform::ResetKeyboard();
    for (uint8_t key : {'a', 'b', 'c', 'd', 'q'})
      platform::PushKey({key, 0});
    EXPECT_EQ(RunLoopCountingFrames(), 5);
    EXPECT_EQ(clock.nowNs - start, 4 * frameDelay * kHundredthNs) << "frameDelay " << frameDelay;
  }
}

TEST_F(Pacing, TimeSpentDrawingCountsAndZeroDoesNotWait) {
  // A frame that took longer than frameDelay waits for nothing.
  config::settings.frameDelay = 5;
  clock.Set(10, 20, 31, 0);
  app::PaceFrame({123000});
  EXPECT_EQ(clock.readings, 1);
  // Nor does one that reads the clock exactly frameDelay hundredths on.
  clock.readings = 0;
  clock.Set(10, 20, 30, 5);
  app::PaceFrame({123000});
  EXPECT_EQ(clock.readings, 1);
  // No pacing at all with frameDelay 0.
  config::settings.frameDelay = 0;
  clock.readings = 0;
  app::PaceFrame({123100});
  EXPECT_EQ(clock.readings, 0);
}

TEST_F(Pacing, FullHourWrapEndsTheWaitAtOnce) {
  config::settings.frameDelay = 50;
  clock.Set(11, 0, 0, 0);  // 0.00 s: the clock fell back from 3599.99
  app::PaceFrame({359999});
  EXPECT_EQ(clock.readings, 1);

  // A wait begun before the full hour ends at its turn, whatever is left of frameDelay.
  clock.readings = 0;
  clock.Set(10, 59, 59, 85);
  app::PaceFrame({359980});  // 3599.80: the wait would run to 3600.30
  EXPECT_EQ(clock.nowNs, 11 * kHourNs);
  EXPECT_EQ(clock.readings, 6);  // 3599.85, .88, .91, .94, .97, then 0.00
}

TEST_F(Pacing, FirstFrameWaitsOnlyWithinTheFirstHundredthsOfAnHour) {
  config::settings.frameDelay = 10;
  clock.Set(9, 0, 0, 4);  // 0.04 s into the hour: |0.04 - 0| * 100 < 10
  app::PaceFrame({});
  EXPECT_EQ(clock.readings, 3);  // 0.04, 0.07, 0.10
  EXPECT_EQ(clock.nowNs, 9 * kHourNs + 10 * kHundredthNs);
  clock.readings = 0;
  clock.Set(9, 0, 0, 10);  // exactly frameDelay into the hour
  app::PaceFrame({});
  EXPECT_EQ(clock.readings, 1);
  clock.readings = 0;
  clock.Set(9, 30, 0, 0);
  app::PaceFrame({});
  EXPECT_EQ(clock.readings, 1);
}

}  // namespace

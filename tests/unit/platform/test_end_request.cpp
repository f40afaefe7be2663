// The request to end the program that the screensaver's signals raise: acted on in the middle of
// the longest pacing wait, in the flash's delay and at the end of a frame.
#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "platform/end_request.h"
#include "platform/runtime.h"
#include "platform/waits.h"
#include "support/show_fixture.h"

namespace {

// A clock on which a signal asking to end the program arrives during the given sleep.
class SignalDuringSleep final : public platform::Clock {
 public:
  explicit SignalDuringSleep(int atSleep) : atSleep_(atSleep) {}
  platform::TimeOfDay Now() override { return clock_.Now(); }
  int64_t MonotonicNs() override { return clock_.MonotonicNs(); }
  void SleepUntilNs(int64_t deadline) override {
    clock_.SleepUntilNs(deadline);
    Slept();
  }
  void SleepHundredths(int count) override {
    clock_.SleepHundredths(count);
    Slept();
  }
  int sleeps = 0;

 private:
  void Slept() {
    if (++sleeps == atSleep_) platform::RequestEnd(0);
  }
  platform::ManualClock clock_;
  int atSleep_;
};

using SaverEnd = test_support::ShowTest;

TEST_F(SaverEnd, SignalEndsTheLongestPacingWaitAndTheFlashDelayAtTheNextHundredth) {
  config::settings.frameDelay = 50;
  random.fallback = 1;  // no launches
  SignalDuringSleep clock(7);
  platform::UseClock(&clock);
  try {
    app::RunFrameLoop();
    FAIL() << "the frame loop did not end";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(clock.sleeps, 7);

  SignalDuringSleep delayClock(3);
  platform::UseClock(&delayClock);
  EXPECT_THROW(platform::Delay(10), platform::ProgramEnd);
  EXPECT_EQ(delayClock.sleeps, 3);
}

TEST_F(SaverEnd, ARequestRaisedDuringAFrameEndsItAtTheFrameEndOnce) {
  platform::RequestEnd(0);
  EXPECT_THROW(platform::EndOfFrame(), platform::ProgramEnd);
  EXPECT_NO_THROW(platform::EndOfFrame());  // taken: the end is not asked again
}

}  // namespace

// When the window takes its events and shows the screen: decided by the waits alone, for every
// backend, against the clock.
#include "platform/waits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/run_setup.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/graphics.h"

namespace {

constexpr int64_t kMs = 1000000;

// Writes each call down with the clock's time in milliseconds: "P0 S0 E0 E5 ...".
class LoggingDisplay final : public platform::Display {
 public:
  explicit LoggingDisplay(const platform::ManualClock& clock) : clock_(clock) {}
  bool Open(platform::Screen&) override { return true; }
  void Close() override {}
  void Pump() override { Note('P'); }
  void Present() override { Note('S'); }
  int64_t RefreshNs() const override { return 16 * kMs; }
  int64_t EventsEveryNs() const override { return eventsEveryNs; }
  void FrameEnded() override { Note('E'); }
  std::string log;
  int64_t eventsEveryNs = 40 * kMs;

 private:
  void Note(char what) { log += what + std::to_string(clock_.nowNs / kMs) + " "; }
  const platform::ManualClock& clock_;
};

class Waits : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterBuiltinDriver();
    platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
    display.log.clear();
  }
  platform::ManualClock clock;
  LoggingDisplay display{clock};
  app::RunSetup run{{.display = &display, .clock = &clock}};
};

// Frames 5 ms apart: the events every 40 ms, the screen once 16 ms have passed since it was last
// shown, and a sleep for no time once a refresh, as a show running flat out gives its system.
TEST_F(Waits, FramesTakeEventsEvery40MsAndPresentOnceARefresh) {
  int64_t sleepsForNoTime = 0;
  for (int frame = 0; frame < 20; ++frame) {
    clock.nowNs = frame * 5 * kMs;
    const int64_t sleeps = clock.sleeps;
    platform::EndOfFrame();
    EXPECT_EQ(clock.nowNs, frame * 5 * kMs);  // the end of a frame never waits
    sleepsForNoTime += clock.sleeps - sleeps;
  }
  EXPECT_EQ(display.log,
            "P0 S0 E0 E5 E10 E15 S20 E20 E25 E30 E35 P40 S40 E40 E45 E50 E55 S60 E60 E65 E70 E75 "
            "P80 S80 E80 E85 E90 E95 ");
  EXPECT_EQ(sleepsForNoTime, 5);  // at 0, 20, 40, 60 and 80 ms
}

// A wait shows the screen first, then takes the events every 40 ms while it sleeps; a frame that
// ends right after a wait has slept needs no sleep of its own and presents only when due.
TEST_F(Waits, AWaitPresentsFirstAndTakesEventsWhileItSleeps) {
  platform::BeginWait();
  while (clock.nowNs < 100 * kMs)
    platform::Idle(platform::kMaxIdleHundredths);
  const int64_t sleeps = clock.sleeps;
  platform::EndOfFrame();
  EXPECT_EQ(clock.sleeps, sleeps);
  platform::Delay(10);
  EXPECT_EQ(display.log, "S0 P0 P60 P120 S120 E120 S120 ");
}

// Events that cost nothing to take (the page's) are taken at every frame's end and every pause.
TEST_F(Waits, FreeEventsAreTakenAtEveryChance) {
  display.eventsEveryNs = 0;
  for (int frame = 0; frame < 3; ++frame) {
    clock.nowNs = frame * 5 * kMs;
    platform::EndOfFrame();
  }
  platform::Idle();
  platform::Idle();
  EXPECT_EQ(display.log, "P0 S0 E0 P5 E5 P10 E10 P10 P20 ");
}

}  // namespace

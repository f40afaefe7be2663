// The clock: time of day with hundredths, a monotonic time for waits, and sleeping.
//
// The program reads the time of day for its frame pacing and its seed; waits sleep between
// readings so that no wait holds a core. SystemClock is the real one; ManualClock is driven by
// tests and by the recorder, where nothing really waits.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int64_t kNsPerSecond = 1000000000;
inline constexpr int64_t kNsPerHundredth = kNsPerSecond / 100;

struct TimeOfDay {
  int hour, minute, second, hundredths;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
  virtual int64_t MonotonicNs() = 0;
  // Returns at the monotonic time `deadline` or soon after.
  virtual void SleepUntilNs(int64_t deadline) = 0;
  // Returns when the time of day has moved on by `count` (1 or more) turns of its hundredths, or
  // soon after; or earlier, when a signal arrives meanwhile, so that its request is seen at once.
  virtual void SleepHundredths(int count) = 0;
};

class SystemClock final : public Clock {
 public:
  TimeOfDay Now() override;
  int64_t MonotonicNs() override;
  void SleepUntilNs(int64_t deadline) override;
  void SleepHundredths(int count) override;
};

// A clock that moves only when told to: by `step` on every reading of the time of day, and to the
// deadline of every sleep. Its time of day and its monotonic time are the same count.
class ManualClock final : public Clock {
 public:
  TimeOfDay Now() override;
  int64_t MonotonicNs() override { return nowNs; }
  void SleepUntilNs(int64_t deadline) override;
  void SleepHundredths(int count) override;
  // Sets the time of day.
  void Set(int hour, int minute, int second, int hundredths);

  int64_t nowNs = 0;   // since midnight
  int64_t stepNs = 0;  // added after each reading of the time of day
  int64_t readings = 0;
  int64_t sleeps = 0;
};

// The clock of the program; SystemClock unless replaced.
Clock& TheClock();
void UseClock(Clock* clock);  // nullptr restores the system clock

// Seconds within the hour as a decimal number with two places, held as its count of whole
// hundredths (1230.05 s is 123005). The clock's readings and their differences are exact in this
// form; in binary floating point 1230.05 - 1230.00 falls a hair short of 0.05, which made every
// paced frame a hundredth longer than its frameDelay.
struct HourTime {
  int32_t hundredths = 0;  // 0..359999
};

// Seconds within the current hour: minute * 60 + second + hundredths / 100. The hour is not used,
// so the time falls back to 0 at every full hour.
HourTime ClockSeconds();

}  // namespace platform

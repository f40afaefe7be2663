/*
 * Moves a simulated time by plain arithmetic, and passes the program's readings through one
 * replaceable pointer that falls back to the system clock.
 */
#include "platform/clock.h"

namespace platform {

namespace {

constexpr int64_t kNsPerDay = 24 * 3600 * kNsPerSecond;

SystemClock systemClock;
Clock* currentClock = &systemClock;

}  // namespace

TimeOfDay ManualClock::Now() {
  ++readings;
  // The second modulo brings a negative count back into the day: -1 s reads as 23:59:59.
  const int64_t t = ((nowNs % kNsPerDay) + kNsPerDay) % kNsPerDay;
  nowNs += stepNs;
  const int64_t hundredths = t / kNsPerHundredth;
  return {static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
          static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

void ManualClock::SleepUntilNs(int64_t deadline) {
  ++sleeps;
  if (deadline > nowNs) nowNs = deadline;
}

void ManualClock::SleepHundredths(int count) {
  ++sleeps;
  // Counts turns of the hundredths, not a length of time: from 1.005 s a count of 1 lands on 1.01
  // s.
  nowNs = (nowNs / kNsPerHundredth + count) * kNsPerHundredth;
}

void ManualClock::Set(int hour, int minute, int second, int hundredths) {
  nowNs = ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * kNsPerSecond +
          hundredths * kNsPerHundredth;
}

Clock& TheClock() {
  return *currentClock;
}

void UseClock(Clock* clock) {
  // The pointer is kept, not owned: the clock must live until it is replaced.
  currentClock = clock != nullptr ? clock : &systemClock;
}

HourTime ClockSeconds() {
  const TimeOfDay t = TheClock().Now();
  return {(t.minute * 60 + t.second) * 100 + t.hundredths};
}

}  // namespace platform

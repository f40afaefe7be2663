// The system clock on POSIX systems: the wall clock in local time, the monotonic clock and its
// sleeps (clock_gettime, clock_nanosleep).
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

TimeOfDay SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The waits read the clock every millisecond; the conversion to local time is made once a
  // second, which is as often as its result can change.
  static time_t convertedSecond = -1;
  static tm local{};
  if (now.tv_sec != convertedSecond) {
    localtime_r(&now.tv_sec, &local);
    convertedSecond = now.tv_sec;
  }
  return {local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int>(now.tv_nsec / kNsPerHundredth)};
}

int64_t SystemClock::MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void SystemClock::SleepUntilNs(int64_t deadline) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(deadline / kNsPerSecond);
  until.tv_nsec = static_cast<long>(deadline % kNsPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

void SystemClock::SleepHundredths(int count) {
  // A relative sleep on the monotonic clock: a wall clock set back meanwhile cannot stretch it
  // beyond the hundredths asked for. A signal ends it early (EINTR): the caller reads the clock
  // again and finds the wait not over yet, or acts on the request the signal raised.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t rest = count * kNsPerHundredth - now.tv_nsec % kNsPerHundredth;
  const timespec span{static_cast<time_t>(rest / kNsPerSecond),
                      static_cast<long>(rest % kNsPerSecond)};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &span, nullptr);
}

}  // namespace platform

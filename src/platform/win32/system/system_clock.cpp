// The system clock on Windows: the precise system time in local time, the performance counter,
// and sleeps exact to a millisecond: a high-resolution waitable timer where the system has one,
// else the system's timer at 1 ms (timeBeginPeriod) and Sleep.
#include <windows.h>
// After <windows.h>, which it needs.
#include <mmsystem.h>

#include <algorithm>

#include "platform/clock.h"

namespace platform {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
// Windows 10 (1803) and later; not yet named by every version of mingw-w64's headers.
constexpr DWORD kHighResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// The system time in 100 ns since 1601, to a fraction of a microsecond.
int64_t SystemTicks() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) |
                              now.dwLowDateTime);
}

// Sleeps for `ns` nanoseconds, to the millisecond or better.
void SleepNs(int64_t ns) {
  if (ns <= 0) return;
  static HANDLE timer = [] {
    HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    // Without it a sleep lasts to the system timer's next tick, 15.6 ms apart unless asked for
    // 1 ms; the program asks once, and the system drops the request when the program ends.
    if (made == nullptr) timeBeginPeriod(1);
    return made;
  }();
  if (timer != nullptr) {
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<int64_t>(1, ns / 100);  // negative: relative, in 100 ns
    if (SetWaitableTimerEx(timer, &due, 0, nullptr, nullptr, nullptr, 0)) {
      WaitForSingleObject(timer, INFINITE);
      return;
    }
  }
  Sleep(static_cast<DWORD>((ns + 999999) / 1000000));
}

}  // namespace

TimeOfDay SystemClock::Now() {
  const int64_t ticks = SystemTicks();
  // The waits read the clock every millisecond; the conversion to local time is made once a
  // second, which is as often as its result can change (zones differ by whole minutes).
  static int64_t convertedSecond = -1;
  static SYSTEMTIME local{};
  const int64_t second = ticks / kTicksPerSecond;
  if (second != convertedSecond) {
    const uint64_t whole = static_cast<uint64_t>(second * kTicksPerSecond);
    const FILETIME utcTime{static_cast<DWORD>(whole), static_cast<DWORD>(whole >> 32)};
    SYSTEMTIME utc{};
    FileTimeToSystemTime(&utcTime, &utc);
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
    convertedSecond = second;
  }
  return {local.wHour, local.wMinute, local.wSecond,
          static_cast<int>(ticks % kTicksPerSecond / (kTicksPerSecond / 100))};
}

int64_t SystemClock::MonotonicNs() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<int64_t>(f.QuadPart);
  }();
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  const int64_t c = count.QuadPart;
  return c / frequency * kNsPerSecond + c % frequency * kNsPerSecond / frequency;
}

void SystemClock::SleepUntilNs(int64_t deadline) {
  SleepNs(deadline - MonotonicNs());
}

void SystemClock::SleepHundredths(int count) {
  // Relative, on the performance counter: a wall clock set back meanwhile cannot stretch it
  // beyond the hundredths asked for.
  const int64_t intoHundredth = SystemTicks() % (kTicksPerSecond / 100) * 100;
  SleepNs(count * kNsPerHundredth - intoHundredth);
}

}  // namespace platform

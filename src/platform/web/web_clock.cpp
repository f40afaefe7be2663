#include "platform/web/web_clock.h"

#include <emscripten.h>

#include <cmath>

namespace platform {

namespace {

constexpr double kNsPerMs = 1e6;

// The browser's local time of day in one reading: hour, minute, second and hundredths packed
// into one number, so that the four parts come from the same moment.
// clang-format off
EM_JS(int, web_time_of_day, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
         Math.floor(now.getMilliseconds() / 10);
});
// Milliseconds to the next hundredth of the time of day the browser reads.
EM_JS(int, web_ms_to_next_hundredth, (), {
  return 10 - Date.now() % 10;
});
// clang-format on

// Hands the browser its turn for about `ms` milliseconds (0: just its turn), then goes on.
void YieldToPage(int ms) {
  emscripten_sleep(static_cast<unsigned>(ms));
}

}  // namespace

TimeOfDay WebClock::Now() {
  const int t = web_time_of_day();
  return {t / 360000, t / 6000 % 60, t / 100 % 60, t % 100};
}

int64_t WebClock::MonotonicNs() {
  return static_cast<int64_t>(emscripten_get_now() * kNsPerMs);
}

void WebClock::SleepUntilNs(int64_t deadline) {
  const double rest = static_cast<double>(deadline - MonotonicNs()) / kNsPerMs;
  YieldToPage(rest > 0 ? static_cast<int>(std::ceil(rest)) : 0);
}

void WebClock::SleepHundredths(int count) {
  YieldToPage(web_ms_to_next_hundredth() + (count - 1) * 10);
}

}  // namespace platform

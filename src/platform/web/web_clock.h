// The page's clock: the browser's local time of day, and sleeps that hand the browser its turn.
//
// The show's frame loop and its waits run unchanged in the page: each sleep unwinds the program
// to the browser's event loop (emscripten's asyncify) and resumes it when the time is up, so the
// page keeps drawing and taking keys, and no core is held while the show waits. The page backend
// calls YieldToPage when the show has run a while without a sleep.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace platform {

class WebClock final : public Clock {
 public:
  // The browser's local time of day, to the hundredth.
  TimeOfDay Now() override;
  int64_t MonotonicNs() override;
  void SleepUntilNs(int64_t deadline) override;
  void SleepHundredths(int count) override;
};

// Hands the browser its turn for about `ms` milliseconds (0: just its turn), then goes on.
void YieldToPage(int ms);

// Milliseconds of monotonic time since the program last handed the browser its turn.
double MsSinceYield();

}  // namespace platform

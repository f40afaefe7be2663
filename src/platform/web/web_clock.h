// The page's clock: the browser's local time of day, and sleeps that hand the browser its turn.
//
// The show's frame loop and its waits run unchanged in the page: each sleep unwinds the program
// to the browser's event loop (emscripten's asyncify) and resumes it when the time is up, so the
// page keeps drawing and taking keys, and no core is held while the show waits. A show that runs
// without waiting sleeps for no time once a refresh (waits.h), which hands the browser its turn.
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

}  // namespace platform

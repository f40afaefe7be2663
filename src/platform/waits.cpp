#include "platform/waits.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/graphics.h"

namespace platform {

namespace {
constexpr int64_t kMaxSleepNs = 1000000;
}

void BeginWait() {
  if (Display* display = OpenDisplayBackend()) display->Present();
}

void Idle() {
  if (Display* display = OpenDisplayBackend()) display->Pump();
  Clock& clock = TheClock();
  clock.SleepUntilNs(clock.MonotonicNs() + kMaxSleepNs);
}

void EndOfFrame() {
  if (Display* display = OpenDisplayBackend()) display->FrameDone();
}

void Delay(int ms) {
  BeginWait();
  Clock& clock = TheClock();
  const int64_t end = clock.MonotonicNs() + static_cast<int64_t>(ms) * 1000000;
  for (int64_t now = clock.MonotonicNs(); now < end; now = clock.MonotonicNs()) {
    if (Display* display = OpenDisplayBackend()) display->Pump();
    clock.SleepUntilNs(std::min(end, now + kMaxSleepNs));
  }
}

}  // namespace platform

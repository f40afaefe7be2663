/*
 * Sleeps are cut into short pieces, with end requests and window events handled before each one.
 * Waits and frame ends share one timestamp, lastService, so a pump in one puts off the next in the
 * other. Without an active display the waits still keep their time.
 */
#include "platform/waits.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/end_request.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

constexpr int64_t kMaxSleepNs = 1000000;
// A wait takes the window's events only when that was kPumpEveryMs ago (display.h): the end of
// each frame takes them anyway.
constexpr int64_t kServiceEveryNs = int64_t{kPumpEveryMs} * 1000000;
// Halved so that the first now - lastService cannot overflow, yet is large enough to be due at
// once.
int64_t lastService = INT64_MIN / 2;

void ServiceWindow(int64_t now) {
  if (now - lastService < kServiceEveryNs) return;
  lastService = now;
  if (Display* display = ActiveDisplay()) display->Pump();
}

}  // namespace

void BeginWait() {
  if (Display* display = ActiveDisplay()) display->Present();
}

void Idle(int hundredths) {
  EndIfRequested();
  Clock& clock = TheClock();
  ServiceWindow(clock.MonotonicNs());
  // Out-of-range counts are clamped: 0 sleeps 1 hundredth, 9 sleeps 3.
  clock.SleepHundredths(std::clamp(hundredths, 1, kMaxIdleHundredths));
}

void KeepResponsive() {
  EndIfRequested();
  ServiceWindow(TheClock().MonotonicNs());
  ActOnBreak();
}

void EndOfFrame() {
  EndIfRequested();
  Display* display = ActiveDisplay();
  if (display == nullptr) return;
  display->FrameDone();  // which takes the window's events
  lastService = TheClock().MonotonicNs();
}

void Delay(int ms) {
  BeginWait();
  Clock& clock = TheClock();
  const int64_t end = clock.MonotonicNs() + static_cast<int64_t>(ms) * 1000000;
  for (int64_t now = clock.MonotonicNs(); now < end; now = clock.MonotonicNs()) {
    EndIfRequested();
    ServiceWindow(now);
    // The last slice is cut at the deadline: with 0.4 ms left it sleeps 0.4 ms.
    clock.SleepUntilNs(std::min(end, now + kMaxSleepNs));
  }
}

}  // namespace platform

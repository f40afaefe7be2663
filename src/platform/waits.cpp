/*
 * Shares out the program's time between window events, showing the screen and sleeping, by three
 * timestamps that all waits and frame ends share. BeginWait shows the screen and Idle does not, so
 * a loop over Idle needs BeginWait first. Requests to end are acted on before events are taken.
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
// Half of INT64_MIN makes the first check due at once, while now - kLongAgo still fits; the full
// minimum would overflow for any now from 0 up.
constexpr int64_t kLongAgo = INT64_MIN / 2;
// The monotonic times at which the window's events were last taken, the screen last shown and
// the clock last slept.
int64_t lastService = kLongAgo;
int64_t lastPresent = kLongAgo;
int64_t lastSleep = kLongAgo;

void ServiceWindow(int64_t now) {
  Display* display = ActiveDisplay();
  if (display == nullptr || now - lastService < display->EventsEveryNs()) return;
  lastService = now;
  display->Pump();
}

void Present(int64_t now) {
  lastPresent = now;
  if (Display* display = ActiveDisplay()) display->Present();
}

void SleepUntilNs(Clock& clock, int64_t deadline) {
  clock.SleepUntilNs(deadline);
  lastSleep = clock.MonotonicNs();
}

}  // namespace

void BeginWait() {
  Present(TheClock().MonotonicNs());
}

void Idle(int hundredths) {
  EndIfRequested();
  Clock& clock = TheClock();
  ServiceWindow(clock.MonotonicNs());
  clock.SleepHundredths(std::clamp(hundredths, 1, kMaxIdleHundredths));
  lastSleep = clock.MonotonicNs();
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
  Clock& clock = TheClock();
  const int64_t now = clock.MonotonicNs();
  ServiceWindow(now);
  const int64_t refresh = display->RefreshNs();
  if (now - lastPresent >= refresh) Present(now);
  // A frame that has just waited has a recent lastSleep and skips this.
  if (now - lastSleep >= refresh) SleepUntilNs(clock, now);
  display->FrameEnded();
}

void Delay(int ms) {
  BeginWait();
  Clock& clock = TheClock();
  // Widened before multiplying: 5000 ms is 5000000000 ns, too much for 32 bits. With ms 0 or less
  // the screen is shown but nothing sleeps.
  const int64_t end = clock.MonotonicNs() + static_cast<int64_t>(ms) * 1000000;
  for (int64_t now = clock.MonotonicNs(); now < end; now = clock.MonotonicNs()) {
    EndIfRequested();
    ServiceWindow(now);
    SleepUntilNs(clock, std::min(end, now + kMaxSleepNs));
  }
}

void ResetWaits() {
  lastService = kLongAgo;
  lastPresent = kLongAgo;
  lastSleep = kLongAgo;
}

}  // namespace platform

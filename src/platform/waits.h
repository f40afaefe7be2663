// Waiting without holding a core, and the one place that decides when the window takes its events
// and shows the screen: the delay, the pause between two clock readings, the end of a frame.
//
// A wait keeps its condition (the frame pacing compares readings of the time of day, the delay
// counts milliseconds), but between readings it sleeps and now and then lets the window
// take its events. The time of day moves in hundredths, so the pacing sleeps until the first
// hundredth whose reading could end it: an earlier reading could not come out differently. The
// delay sleeps a millisecond at a time. A request to end the program (end_request.h) is acted on in
// every wait and at the end of every frame.
//
// The window's events are taken at most every Display::EventsEveryNs (kEventsEveryMs on a
// display server), in the waits and at the end of a frame alike. The screen is shown before each
// wait, so that what stands on it is seen while the program waits, and at the end of a frame once
// the display's refresh has passed since it was last shown. A show that runs without waiting (a
// frame delay of 0) still sleeps for no time once a refresh, which gives a clock that yields to
// its system (the page's) that turn.
#pragma once

namespace platform {

// Shows the screen, then returns after about `ms` milliseconds, nothing drawn meanwhile.
void Delay(int ms);

// Called right before a wait begins: the window shows the screen as it stands.
void BeginWait();

// One pause between two readings of the time of day: window events are taken when due, then a
// sleep until the time of day has moved on by `hundredths` (1 to kMaxIdleHundredths) hundredths.
void Idle(int hundredths = 1);

// The longest single pause, 30 ms: the window's events are still taken every few tens of
// milliseconds. A request to end that a signal raises cuts it short (end_request.h); one raised
// on another thread (the Windows console's handler) acts when it is over.
constexpr int kMaxIdleHundredths = 3;

// Called now and then during long work outside the frame and its waits (reading a huge
// configuration file): window events are taken when due, and a request to end (end_request.h)
// or a break request acts at once.
void KeepResponsive();

// The end of a frame: window events are taken when due, the screen is shown when a refresh has
// passed, then the backend's own end of a frame (Display::FrameEnded).
void EndOfFrame();

// Forgets when events were taken, the screen shown and the clock slept: a run starts afresh.
void ResetWaits();

}  // namespace platform

// Waiting without holding a core: the delay, and the pause between two clock readings.
//
// A wait keeps its condition (the frame pacing compares clock readings, the delay counts
// milliseconds), but between readings it lets the window show the screen and take its events, and
// sleeps, never more than a millisecond at a time.
#pragma once

namespace platform {

// Shows the screen, then returns after about `ms` milliseconds, nothing drawn meanwhile.
void Delay(int ms);

// Called right before a wait begins: the window shows the screen as it stands.
void BeginWait();

// One pause between two readings of the clock: window events are taken, then a sleep of at most a
// millisecond.
void Idle();

// The end of a frame: window events are taken, and the window shows the screen once a display
// refresh has passed since it last did.
void EndOfFrame();

}  // namespace platform

// The frame loop of the show: frame, pacing, key; until Q, q, Esc or the window's close button.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace app {

// The key of the frame, upper-cased (only a..z change); 0 when no key was waiting.
uint8_t KeyOfFrame();

// Waits until at least frameDelay hundredths have passed since `lastFrameTime` (the reading taken
// at the end of the previous frame): a frame that reads the clock exactly frameDelay hundredths on
// ends its wait there. The difference is taken as an absolute value, so the wait of a frame across
// a full hour ends at once.
void PaceFrame(platform::HourTime lastFrameTime);

// Runs frames until the user ends the show.
void RunFrameLoop();

}  // namespace app

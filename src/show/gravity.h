// The gravity count of the frame loop. The frame advances it first thing in every frame
// (CountGravity); the show reads it: gravity pulls on every flying shell and live spark in the
// frames in which it is 0, one in every gravityEvery.
#pragma once

#include <cstdint>

namespace app {

extern uint16_t gravityTick;

// gravityTick := gravityTick + 1, back to 0 once it reaches gravityEvery.
void CountGravity();

}  // namespace app

// The gravity count: the show's state that the frame advances first thing in every frame
// (CountGravity, called by app/frame.cpp). Gravity pulls on every flying shell and live spark in
// the frames in which it is 0, one in every gravityEvery; shell_lifecycle.cpp and spark_flight.cpp
// read it.
#pragma once

#include <cstdint>

namespace show {

extern uint16_t gravityTick;

// gravityTick := gravityTick + 1, back to 0 once it reaches gravityEvery.
void CountGravity();

}  // namespace show

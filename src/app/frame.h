// The frame: the gravity count and one step of the whole show. The show in its window and the
// recorder both run exactly this, frame after frame.
#pragma once

namespace app {

// gravityTick := gravityTick + 1, back to 0 once it reaches gravityEvery.
void CountGravity();

// One frame: the gravity count, then every shell slot.
void RunFrame();

}  // namespace app

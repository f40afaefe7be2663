// The frame: the gravity count and one step of the whole show. The show in its window and the
// recorder both run exactly this, frame after frame.
#pragma once

namespace app {

// One frame: the gravity count (show/gravity.h), then every shell slot.
void RunFrame();

}  // namespace app

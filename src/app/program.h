// The show as a whole: start-up, the frame loop, shutdown; the exit code of however it ended.
#pragma once

#include "app/startup.h"

namespace app {

// How a show that the user ended finishes: with the banner (ShutDown), or quietly, with exit code
// 0 and nothing written (the screensaver).
enum class Finish { kBanner, kQuiet };

// Runs the show with the display backend and clock already chosen; returns the exit code.
int RunProgram(const StartOptions& options, Finish finish = Finish::kBanner);

}  // namespace app

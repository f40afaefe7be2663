// The show as a whole: start-up, the frame loop, shutdown; the exit code of however it ended.
#pragma once

#include "app/startup.h"

namespace app {

// Runs the show with the display backend and clock already chosen; returns the exit code.
int RunProgram(const StartOptions& options);

}  // namespace app

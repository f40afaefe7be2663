// The screensaver's run: the show's start-up and frame loop, then a quiet end.
//
// Called by pelmorix-saver's entry point inside the app::RunSetup of its display backend. Unlike
// the show it writes no banner: Q or Esc in its own window, the window's close button and the end
// signals (end_request.h) all end it with exit code 0 and nothing written. Its messages go to
// standard error.
#pragma once

#include <string>

namespace app {

// Runs the show from the configuration file at `configPath`; returns the exit code.
int RunSaver(const std::string& configPath);

}  // namespace app

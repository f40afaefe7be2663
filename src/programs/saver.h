// The screensaver's run: the show's start-up and frame loop, then a quiet end; and the settings
// such a run would use.
//
// Called by pelmorix-saver's entry point. Unlike the show it writes no banner: Q or Esc in its own
// window, the window's close button and the end signals (end_request.h) all end it with exit code
// 0 and nothing written. Its messages go to standard error.
#pragma once

#include "app/startup.h"

namespace programs {

// Runs the show, inside the app::RunSetup of the entry point's display backend, from the
// configuration file and the settings given in `options`; returns the exit code.
int RunSaver(const app::StartOptions& options);

// Writes on `out` the settings a run with `options` would use, in the format of
// `pelmorix-record --settings` (config/settings_report.h), without opening a display; a
// configuration that cannot be used gives the run's own messages on `err` and exit code. Returns
// the exit code.
int PrintSaverSettings(const app::StartOptions& options, int out, int err);

}  // namespace programs

// pelmorix: the fireworks show in a window, until Q or Esc.
#include <csignal>

#include "app/program.h"
#include "app/run_setup.h"
#include "config/config_lookup.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_display.h"
#include "platform/standard_streams.h"

int main() {
  // Before the window opens: its connection must not take the number of a closed stream and get
  // the banner.
  platform::HoldClosedStandardStreams();
  // A closed output is reported as a write error instead of ending the program unseen.
  std::signal(SIGPIPE, SIG_IGN);
  platform::CatchInterruptAsBreak();
  platform::SdlDisplay window;
  const app::RunSetup run({&window});
  // The user's own file first, when there is one (config_lookup.h).
  app::StartOptions options;
  options.configPath = config::DefaultConfigPath();
  return app::RunProgram(options);
}

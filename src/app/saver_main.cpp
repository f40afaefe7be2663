// pelmorix-saver: the fireworks show as an X screensaver, in the window it is given, the root
// window, or a window of its own.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_setup.h"
#include "app/saver.h"
#include "app/saver_config_path.h"
#include "app/saver_options.h"
#include "base/version.h"
#include "platform/end_request.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_display.h"
#include "platform/standard_streams.h"
#include "platform/write_fully.h"

namespace {

constexpr std::string_view kHelp =
    "Shows the Pelmorix fireworks as a screensaver.\n"
    "\n"
    "  -root            draw into the root window (under xscreensaver: the window it gives)\n"
    "  -window-id ID    draw into the X window ID (decimal, or hexadecimal after 0x)\n"
    "  --config FILE    read the settings from FILE\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "With neither -root nor -window-id it draws into the window named by XSCREENSAVER_WINDOW,\n"
    "else into a window of its own, which Q or Esc closes. Without --config it reads\n"
    "$XDG_CONFIG_HOME/pelmorix/pelmorix.cfg (~/.config/pelmorix/pelmorix.cfg) when that exists,\n"
    "else pelmorix.cfg beside the program. SIGTERM, SIGINT and SIGHUP end it quietly.\n";

// Writes all of `text` on `fd`; false when that failed.
bool Say(int fd, std::string_view text) {
  return platform::WriteFully(fd, text) == 0;
}

int BadUsage(const std::string& problem) {
  Say(STDERR_FILENO, "pelmorix-saver: " + problem + "\n" + std::string(app::kSaverUsage) + "\n");
  return app::kExitSaverUsage;
}

platform::SdlPlace PlaceOf(const app::DrawTarget& target) {
  switch (target.kind) {
    case app::DrawTarget::kGivenWindow:
      return {platform::SdlPlace::kGivenWindow, target.windowId, true};
    case app::DrawTarget::kRootWindow:
      return {platform::SdlPlace::kRootWindow, 0, true};
    case app::DrawTarget::kOwnWindow:
      break;
  }
  return {platform::SdlPlace::kOwnWindow, 0, true};
}

}  // namespace

int main(int argc, char** argv) {
  // The end signals are caught first: the screensaver daemon may stop it at any moment.
  platform::EndQuietlyOnSignals();
  // Before the window opens: its connection must not take the number of a closed stream.
  platform::HoldClosedStandardStreams();
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const app::SaverCommandLine line = app::ParseSaverOptions(args);
  if (!line.options) return BadUsage(line.problem);
  const app::SaverOptions& options = *line.options;
  if (options.help) {
    return Say(STDOUT_FILENO, std::string(app::kSaverUsage) + "\n\n" + std::string(kHelp)) ? 0 : 1;
  }
  if (options.version) {
    return Say(STDOUT_FILENO, "pelmorix-saver (Pelmorix) " + std::string(base::kVersion) + "\n")
               ? 0
               : 1;
  }
  std::string problem;
  const app::DrawTarget target =
      app::ChooseTarget(options, std::getenv("XSCREENSAVER_WINDOW"), problem);
  if (!problem.empty()) return BadUsage(problem);
  const std::string configPath =
      app::SaverConfigPath(options.configPath, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                           platform::ProgramPath(), app::PathExists);
  platform::SdlDisplay display(PlaceOf(target));
  app::RunChoice choice;
  choice.display = &display;
  choice.consoleFd = STDERR_FILENO;
  const app::RunSetup run(choice);
  return app::RunSaver(configPath);
}

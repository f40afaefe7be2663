// pelmorix-saver: the fireworks show as an X screensaver, in the window it is given, the root
// window, or a window of its own.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_setup.h"
#include "base/version.h"
#include "config/config_lookup.h"
#include "config/settings.h"
#include "platform/answer.h"
#include "platform/end_request.h"
#include "platform/sdl/sdl_display.h"
#include "platform/standard_streams.h"
#include "platform/write_fully.h"
#include "programs/saver.h"
#include "programs/saver_options.h"

namespace {

constexpr std::string_view kHelp =
    "Shows the Pelmorix fireworks as a screensaver.\n"
    "\n"
    "  -root            draw into the root window (under xscreensaver: the window it gives)\n"
    "  -window-id ID    draw into the X window ID (decimal, or hexadecimal after 0x);\n"
    "                   given with -root, the window ID is drawn into\n"
    "  --config FILE    read the settings from FILE\n"
    "  --settings       print the settings it would use and exit\n"
    "  --help, -h       print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Each setting of the file can be given as an option, which replaces that one value of the\n"
    "file read and is forced into its range as the file's values are:\n"
    "\n";

constexpr std::string_view kHelpEnd =
    "\n"
    "A chance of v is one in 101 - v: 100 is always, 1 is one in a hundred. pelmorix-saver(6)\n"
    "says what each setting tunes.\n"
    "\n"
    "With neither -root nor -window-id it draws into the window named by XSCREENSAVER_WINDOW,\n"
    "else into a window of its own, which Q or Esc closes. Without --config it reads\n"
    "$XDG_CONFIG_HOME/pelmorix/pelmorix.cfg (~/.config/pelmorix/pelmorix.cfg) when that exists,\n"
    "else pelmorix.cfg beside the program. SIGTERM, SIGINT and SIGHUP end it quietly.\n";

// One line of the help for each setting's option, from the settings table.
std::string SettingsHelp() {
  std::string text;
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const config::SettingRange& range = config::kSettingRanges[static_cast<size_t>(n - 1)];
    std::string option = "  --" + config::SettingOptionName(n) + " N";
    option.resize(std::max<size_t>(option.size() + 1, 27), ' ');
    std::string values = std::to_string(range.minimum) + ".." + std::to_string(range.maximum);
    values.resize(9, ' ');
    text += option + values + std::string(range.label) + "\n";
  }
  return text;
}

int BadUsage(const std::string& problem) {
  platform::WriteFully(STDERR_FILENO, "pelmorix-saver: " + problem + "\n" +
                                          std::string(programs::kSaverUsage) + "\n");
  return programs::kExitSaverUsage;
}

platform::SdlPlace PlaceOf(const programs::DrawTarget& target) {
  switch (target.kind) {
    case programs::DrawTarget::kGivenWindow:
      return {platform::SdlPlace::kGivenWindow, target.windowId};
    case programs::DrawTarget::kRootWindow:
      return {platform::SdlPlace::kRootWindow, 0};
    case programs::DrawTarget::kOwnWindow:
      break;
  }
  return {platform::SdlPlace::kOwnWindow, 0};
}

// The end signals are caught from the program's first instruction: the run-time linker runs this
// entry before the initialisers of the fifty or so libraries that come with SDL and before main,
// and a screensaver daemon may stop the saver at any moment. What no program can catch is the
// loading of those libraries, before its first instruction.
void CatchEndSignalsFirst(int, char**, char**) {
  platform::EndQuietlyOnSignals();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchEndSignalsFirst)(
    int, char**, char**) = CatchEndSignalsFirst;

}  // namespace

int main(int argc, char** argv) {
  // Caught already, before the libraries started (above); first in main too, so that main holds
  // on its own.
  platform::EndQuietlyOnSignals();
  // Before the window opens: its connection must not take the number of a closed stream.
  const platform::ClosedStreams closed = platform::HoldClosedStandardStreams();
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const programs::SaverCommandLine line = programs::ParseSaverOptions(args);
  if (!line.options) return BadUsage(line.problem);
  const programs::SaverOptions& options = *line.options;
  const int out = closed.output ? -1 : STDOUT_FILENO;
  if (options.help) {
    return platform::WriteAnswer("pelmorix-saver",
                                 std::string(programs::kSaverUsage) + "\n\n" + std::string(kHelp) +
                                     SettingsHelp() + std::string(kHelpEnd),
                                 out, STDERR_FILENO);
  }
  if (options.version) {
    return platform::WriteAnswer("pelmorix-saver",
                                 "pelmorix-saver (Pelmorix) " + std::string(base::kVersion) + "\n",
                                 out, STDERR_FILENO);
  }
  app::StartOptions start;
  start.configPath = options.configPath.empty() ? config::DefaultConfigPath() : options.configPath;
  start.overrides = options.overrides;
  if (options.settings) return programs::PrintSaverSettings(start, out, STDERR_FILENO);
  std::string problem;
  const programs::DrawTarget target =
      programs::ChooseTarget(options, std::getenv("XSCREENSAVER_WINDOW"), problem);
  if (!problem.empty()) return BadUsage(problem);
  platform::SdlDisplay display(PlaceOf(target));
  app::RunChoice choice;
  choice.display = &display;
  choice.consoleFd = STDERR_FILENO;
  const app::RunSetup run(choice);
  return programs::RunSaver(start);
}

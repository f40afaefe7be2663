// pelmorix: the fireworks show in a window, until Q or Esc.
//
// The show takes no command line: its settings are its file's. It answers --help and --version,
// as every program on the system does, and ignores any other argument, as it always has.
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/run_setup.h"
#include "base/version.h"
#include "config/config_file.h"
#include "config/config_lookup.h"
#include "platform/answer.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/sdl/sdl_display.h"
#include "platform/standard_streams.h"
#include "platform/user_config.h"

namespace {

// What the show is, its keys, and the files it looks for, in the order it looks.
std::string Help() {
  const platform::UserConfigVariables variables = platform::ReadUserConfigVariables();
  const std::string user = config::UserConfigPath(variables.xdgConfigHome, variables.home);
  std::string text =
      "usage: pelmorix [--help] [--version]\n"
      "\n"
      "Shows the Pelmorix fireworks in a window until Q or Esc is pressed.\n"
      "\n"
      "Keys: Q, q and Esc end the show, and so do Page Down and Alt+F10; Alt+Enter turns\n"
      "fullscreen on and off; Ctrl+Break stops the show at once.\n"
      "\n"
      "The settings are the fourteen numbers of the first of these files that exists:\n";
  if (!user.empty()) text.append("  ").append(user).append("\n");
  text.append("  ").append(config::ConfigFilePath(platform::ProgramPath())).append("\n");
  text +=
      "pelmorix-record --settings prints what they give. Other arguments are ignored.\n"
      "The manual: pelmorix(6).\n";
  return text;
}

// Writes `text` on standard output; the exit code (platform/answer.h).
int Answer(std::string_view text, bool outputClosed) {
  return platform::WriteAnswer("pelmorix", text, outputClosed ? -1 : STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  // Before the window opens: its connection must not take the number of a closed stream and get
  // the banner.
  const platform::ClosedStreams closed = platform::HoldClosedStandardStreams();
  // A closed output is reported as a write error instead of ending the program unseen.
  std::signal(SIGPIPE, SIG_IGN);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return Answer(Help(), closed.output);
    if (arg == "--version")
      return Answer("pelmorix (Pelmorix) " + std::string(base::kVersion) + "\n", closed.output);
  }
  platform::CatchInterruptAsBreak();
  platform::SdlDisplay window;
  const app::RunSetup run({&window});
  // The user's own file first, when there is one (config_lookup.h).
  app::StartOptions options;
  options.configPath = config::DefaultConfigPath();
  return app::RunProgram(options);
}

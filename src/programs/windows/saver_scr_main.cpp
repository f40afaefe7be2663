// pelmorix.scr: the fireworks show as a Windows screensaver (scr_arguments.h): full screen until
// a key, a click or a move of the mouse; in the Screen Saver Settings dialog's preview until that
// window goes; or the settings dialog. The settings come from %APPDATA%\Pelmorix\pelmorix.cfg
// when it exists, else from pelmorix.cfg beside the screensaver.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_setup.h"
#include "config/config_file.h"
#include "platform/console.h"
#include "platform/end_request.h"
#include "platform/runtime.h"
#include "platform/user_config.h"
#include "platform/win32/program_console.h"
#include "platform/win32/settings_dialog.h"
#include "platform/win32/win32_display.h"
#include "platform/windows/command_line.h"
#include "platform/windows/user_files.h"
#include "programs/saver.h"
#include "programs/windows/scr_arguments.h"

namespace {

namespace win32 = platform::win32;

win32::SettingsPlaces FindSettings() {
  win32::SettingsPlaces places;
  const std::string appData = win32::RoamingAppDataFolder();
  if (!appData.empty()) places.user = appData + "\\Pelmorix\\pelmorix.cfg";
  places.beside = config::ConfigFilePath(platform::ProgramPath());
  const bool userExists = !places.user.empty() && platform::PathExists(places.user);
  places.read = userExists ? places.user : places.beside;
  places.readExists = userExists || platform::PathExists(places.beside);
  return places;
}

}  // namespace

int main() {
  win32::ProgramConsole console;
  platform::EndQuietlyOnSignals();
  const std::vector<std::string> line = win32::CommandLineArguments();
  const std::vector<std::string_view> args(line.begin() + (line.empty() ? 0 : 1), line.end());
  const programs::ScrCommand command = programs::ParseScrArguments(args);
  const win32::SettingsPlaces settings = FindSettings();
  switch (command.mode) {
    case programs::ScrCommand::kBad:
      if (console.HasConsole()) {
        platform::WriteNote(command.problem);
        platform::WriteNote(std::string(programs::kScrUsage));
      } else {
        win32::ShowMessage(command.problem + "\n" + std::string(programs::kScrUsage), "Pelmorix", 0,
                           true);
      }
      return 2;
    case programs::ScrCommand::kConfigure:
      win32::ShowSettingsDialog(settings, command.window);
      return 0;
    case programs::ScrCommand::kFullScreen:
    case programs::ScrCommand::kPreview:
      break;
  }
  const bool preview = command.mode == programs::ScrCommand::kPreview;
  win32::Win32Display display(
      {preview ? win32::Win32Place::kPreview : win32::Win32Place::kFullScreen, command.window});
  int exitCode = 0;
  {
    // Its lines go to standard error, as the X screensaver's do.
    const app::RunSetup run(
        {.display = &display, .console = console.Kept(), .consoleFd = 2, .notes = console.Kept()});
    app::StartOptions start;
    start.configPath = settings.read;
    exitCode = programs::RunSaver(start);
  }
  // A preview starts whenever the settings dialog shows it: it fails without a word, and the
  // full screen shows why.
  if (!preview) console.Finish(exitCode, "Pelmorix");
  return exitCode;
}

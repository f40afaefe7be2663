// pelmorix.scr: the fireworks show as a Windows screensaver (scr_arguments.h): full screen until
// a key, a click or a move of the mouse; in the Screen Saver Settings dialog's preview until that
// window goes; or the settings dialog, which saves the user's own file. The settings come from
// %APPDATA%\Pelmorix\pelmorix.cfg when it exists, else from pelmorix.cfg beside the screensaver,
// else from the installed show's (scr_settings.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_setup.h"
#include "config/config_file.h"
#include "config/setting_text.h"
#include "platform/console.h"
#include "platform/end_request.h"
#include "platform/runtime.h"
#include "platform/user_config.h"
#include "platform/win32/program_console.h"
#include "platform/win32/settings_dialog.h"
#include "platform/win32/system/command_line.h"
#include "platform/win32/system/user_files.h"
#include "platform/win32/win32_display.h"
#include "programs/saver.h"
#include "programs/windows/scr_arguments.h"
#include "programs/windows/scr_settings.h"

namespace {

namespace win32 = platform::win32;

programs::ScrSettingsPlaces FindPlaces() {
  programs::ScrSettingsPlaces places;
  const std::string appData = win32::RoamingAppDataFolder();
  if (!appData.empty()) places.user = appData + "\\Pelmorix\\pelmorix.cfg";
  places.beside = config::ConfigFilePath(platform::ProgramPath());
  const std::string installed = win32::InstalledFolder();
  if (!installed.empty()) places.installed = installed + "\\pelmorix.cfg";
  return places;
}

// The settings dialog: it saves the user's own file, whole, in the shipped file's form.
void Configure(const programs::ScrSettingsPlaces& places, uintptr_t owner) {
  const programs::DialogStart start = programs::StartOfDialog(places, platform::PathExists);
  win32::SettingsDialog dialog{
      start.values, programs::ShippedSettings(), start.note, {}, places.user};
  if (places.user.empty()) {
    dialog.note += "\nWindows names no folder for your settings, so they cannot be saved.";
    dialog.save = [](const config::Settings&) {
      return std::string("Windows names no folder for your settings (%APPDATA%).");
    };
  } else {
    dialog.note += "\nOK saves them as your own, in " + places.user + ".";
    dialog.save = [&places](const config::Settings& values) {
      const std::string why = win32::ReplaceFileWith(places.user, config::SettingsFileOf(values));
      return why.empty() ? why
                         : "Your settings cannot be saved in " + places.user + ": " + why + ".";
    };
  }
  win32::ShowSettingsDialog(dialog, owner);
}

}  // namespace

int main() {
  win32::ProgramConsole console;
  platform::EndQuietlyOnSignals();
  const std::vector<std::string> line = win32::CommandLineArguments();
  const std::vector<std::string_view> args(line.begin() + (line.empty() ? 0 : 1), line.end());
  const programs::ScrCommand command = programs::ParseScrArguments(args);
  const programs::ScrSettingsPlaces places = FindPlaces();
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
      try {
        Configure(places, command.window);
      } catch (const platform::ProgramEnd& end) {
        return end.exitCode;  // Ctrl+C in its console while it read a file
      }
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
    start.configPath = programs::ScrSettingsPath(places, platform::PathExists);
    exitCode = programs::RunSaver(start);
  }
  // A preview starts whenever the settings dialog shows it: it fails without a word, and the
  // full screen shows why.
  if (!preview) console.Finish(exitCode, "Pelmorix");
  return exitCode;
}

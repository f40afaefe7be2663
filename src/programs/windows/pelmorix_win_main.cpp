// pelmorix.exe: the fireworks show in a window, until Q or Esc, on Windows. The settings come
// from pelmorix.cfg beside the program.
#include <optional>
#include <string>

#include "app/program.h"
#include "app/run_setup.h"
#include "config/config_file.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/win32/program_console.h"
#include "platform/win32/win32_display.h"

int main() {
  platform::win32::ProgramConsole console;
  platform::CatchInterruptAsBreak();
  platform::win32::Win32Display window;
  int exitCode = 0;
  {
    const app::RunSetup run(
        {.display = &window, .console = console.Kept(), .notes = console.Kept()});
    exitCode = app::RunProgram({config::ConfigFilePath(platform::ProgramPath()), std::nullopt});
  }
  console.Finish(exitCode, "Pelmorix");
  return exitCode;
}

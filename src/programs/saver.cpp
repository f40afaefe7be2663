#include "programs/saver.h"

#include <string>

#include "app/program.h"
#include "app/run_setup.h"
#include "config/settings_report.h"
#include "platform/answer.h"
#include "platform/runtime.h"
#include "platform/write_fully.h"

namespace programs {

int RunSaver(const app::StartOptions& options) {
  return app::RunProgram(options, app::Finish::kQuiet);
}

int PrintSaverSettings(const app::StartOptions& options, int out, int err) {
  app::HeadlessRun run;
  app::StartOptions start = options;
  start.seed = 0;  // nothing is drawn, so no seed is taken from the clock
  try {
    app::StartUp(start);
  } catch (const platform::ProgramEnd& end) {
    platform::WriteFully(err, run.TakeConsole());
    return end.exitCode;
  }
  platform::WriteFully(err, run.TakeConsole());  // the notes of a start-up that went on, if any
  return platform::WriteAnswer("pelmorix-saver",
                               config::SettingsReport(config::settings, config::odds), out, err);
}

}  // namespace programs

#include "app/startup.h"

#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "show/gravity.h"
#include "show/records.h"

namespace app {

void FailGraphics(std::string_view label) {
  std::string line(label);
  line += ": ";
  line += platform::GraphErrorText(platform::GraphResult());
  platform::WriteLine(line);
  platform::EndProgram(1);
}

void OpenDisplay() {
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  if (platform::GraphResult() != platform::kGrOk) {
    // Failing to open the screen is a failure, so it does not end with the code of success. The
    // reason comes first, as a reason about a window the program was given does.
    if (const std::string why = platform::DisplayFailure(); !why.empty()) platform::WriteNote(why);
    platform::WriteLine("You must have a VGA to run this program");
    platform::EndProgram(1);
  }
}

uint64_t StartUp(const StartOptions& options) {
  show::ResetShow();
  if (platform::RegisterBuiltinDriver() < 0) FailGraphics("EGA/VGA");
  OpenDisplay();
  if (options.configPath.empty()) {
    config::ReadSettings();
  } else {
    config::ReadSettingsFrom(options.configPath);
  }
  config::ApplyOverrides(options.overrides, config::settings);
  // The odds are a copy computed from the settings, so this has to follow the overrides; computed
  // earlier, they would still reflect the file's values.
  config::odds = config::DeriveOdds(config::settings);
  platform::ClearDevice();
  uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
    platform::SeedRandom(seed);
  } else {
    seed = platform::SeedRandomFromClock();
  }
  show::gravityTick = 0;
  return seed;
}

}  // namespace app

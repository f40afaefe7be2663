// Start-up: the graphics screen, the settings, the odds, a clear screen, the seed, the gravity
// count. Any failure here ends the program with its message and exit code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace app {

struct StartOptions {
  std::string configPath;                // empty: pelmorix.cfg beside the program
  std::optional<uint64_t> seed;          // none: seeded from the clock
  config::SettingOverrides overrides{};  // settings given in place of the file's (the saver's)
};

// Runs start-up in its order; returns the seed the generator got.
uint64_t StartUp(const StartOptions& options);

// "label: " and the graphics kernel's text for its pending error code, then exit code 1.
[[noreturn]] void FailGraphics(std::string_view label);

// Opens the 640 x 480, 16-colour screen; "You must have a VGA to run this program" and exit code 1
// when there is none.
void OpenDisplay();

}  // namespace app

// Shutdown after the frame loop: text mode again, the banner, exit code 0.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kBanner =
    "Pelmorix v1.3 - fireworks for the 640 x 480 screen, made by the Pelmorix developers";

// Closes the graphics screen, clears the text screen and writes the banner in light cyan and an
// empty line; returns the exit code 0.
int ShutDown();

}  // namespace app

// How a settings dialog arranges the fourteen settings: two columns of controls, each setting
// once, with the words at the two ends of its slider. The screensaver's option file for
// xscreensaver (packaging/xscreensaver/make_option_file.cpp) and the Windows screensaver's dialog
// (platform/win32/settings_dialog.cpp) both lay the settings out from this table; the names,
// ranges, labels and help come from kSettingRanges (settings.h).
#pragma once

#include <span>
#include <string_view>

namespace config {

// A setting's control: a slider with words at its two ends, or none where the number itself is
// what the user thinks in.
struct SettingControl {
  std::string_view setting;  // its name in kSettingRanges
  std::string_view lowLabel, highLabel;
};

// The shells and the pace, then the sparks, as xscreensaver's own option files set their sliders
// side by side. A chance of v is one in 101 - v, so its slider runs from one in a hundred (or
// never) to always.
inline constexpr SettingControl kShellControls[] = {
    {"shellCount", "", ""},
    {"launchChance", "One in 100", "Always"},
    {"launchSpeed", "Slow", "Fast"},
    {"fuseTime", "Short", "Long"},
    {"dudChance", "One in 100", "Always"},
    {"flashChance", "One in 100", "Always"},
    {"frameDelay", "Flat out", "Half a second"},
};
inline constexpr SettingControl kSparkControls[] = {
    {"maxSparks", "", ""},
    {"burstPower", "Gentle", "Strong"},
    {"sparkLife", "Short", "Long"},
    {"sparkScale", "Coarse", "Fine"},
    {"gravity", "Weak", "Strong"},
    {"whiteTime", "", ""},
    {"multiColorChance", "Never", "Always"},
};
inline constexpr std::span<const SettingControl> kSettingColumns[] = {kShellControls,
                                                                      kSparkControls};

// The number (1..14) of the setting named `name` in kSettingRanges; 0 when none is.
int SettingNumber(std::string_view name);

}  // namespace config

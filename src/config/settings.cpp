/*
 * Holds the settings shared by the program, the table that describes them and the odds computed
 * from them. A setting is known by its number, counted from 1, and that number selects both its
 * row in the table and its field in Settings. Clamping, option names and overrides all work from
 * the number. The odds do not follow later changes to the settings and have to be derived again.
 */
#include "config/settings.h"

namespace config {

Settings settings;
Odds odds;

// Row n - 1 describes setting n. The order must match the pointers in Settings::Field, or a value
// would be clamped to another setting's range.
const std::array<SettingRange, kSettingCount> kSettingRanges = {{
    {"shellCount", 1, 20, "Shells in the air", "shells in the air at once"},
    {"sparkLife", 20, 100, "Spark life",
     "how long sparks live: between sparkLife / 2 and twice that less one frames"},
    {"fuseTime", 20, 100, "Fuse", "frames a shell climbs before it bursts, flashes or fades"},
    {"maxSparks", 25, 100, "Sparks in a burst", "the most sparks one burst can have"},
    {"burstPower", 1, 20, "Burst power", "the top speed of a burst's sparks, in pixels per frame"},
    {"launchSpeed", 2, 30, "Launch speed",
     "how fast shells rise: between launchSpeed / 2 and twice that less one pixels per frame"},
    {"sparkScale", 1, 10, "Spark smoothness",
     "how finely sparks move: sub-pixel steps to the pixel"},
    {"gravity", 2, 10, "Gravity",
     "how strongly gravity pulls: 10 in every frame, 2 in every ninth"},
    {"dudChance", 1, 100, "Chance of a dud", "chance that a shell is a dud, which never bursts"},
    {"flashChance", 1, 100, "Chance of a flash", "chance that a shell flashes instead of bursting"},
    {"launchChance", 1, 100, "Chance of a launch",
     "chance, in each frame, that an idle slot launches a shell"},
    {"frameDelay", 0, 50, "Frame time",
     "the shortest time a frame may take, in hundredths of a second; 0 runs flat out"},
    {"whiteTime", 0, 50, "White at first",
     "frames a new spark is drawn white before it shows its colour"},
    {"multiColorChance", 0, 100, "Chance of many colours",
     "chance that a burst is multicoloured; 0 means never"},
}};

int16_t& Settings::Field(int n) {
  int16_t* fields[kSettingCount] = {&shellCount, &sparkLife,       &fuseTime,     &maxSparks,
                                    &burstPower, &launchSpeed,     &sparkScale,   &gravity,
                                    &dudChance,  &flashChance,     &launchChance, &frameDelay,
                                    &whiteTime,  &multiColorChance};
  // There is no check on n: it must lie in 1..kSettingCount. The reference leads into this object,
  // so assigning to it changes the setting.
  return *fields[n - 1];
}

int16_t ClampSetting(int n, int16_t value) {
  const SettingRange& range = kSettingRanges[static_cast<size_t>(n - 1)];
  if (value > range.maximum) return range.maximum;
  if (value < range.minimum) return range.minimum;
  return value;
}

// Each capital becomes a hyphen and its small letter, so "multiColorChance" gives
// "multi-color-chance". Renaming a row therefore changes its option too.
std::string SettingOptionName(int n) {
  std::string option;
  for (const char c : kSettingRanges[static_cast<size_t>(n - 1)].name) {
    if (c >= 'A' && c <= 'Z') {
      option += '-';
      option += static_cast<char>(c - 'A' + 'a');
    } else {
      option += c;
    }
  }
  return option;
}

void ApplyOverrides(const SettingOverrides& overrides, Settings& settings) {
  for (int n = 1; n <= kSettingCount; ++n) {
    // An absent value leaves the setting alone. A given one is clamped first: 0 for sparkScale,
    // whose range is 1..10, is stored as 1.
    if (const std::optional<int16_t> value = overrides[static_cast<size_t>(n - 1)])
      settings.Field(n) = ClampSetting(n, *value);
  }
}

// Turns each scale round, so that a higher setting gives a smaller number: a flashChance of 100
// gives 1, and 1 gives 100. Gravity 10 gives 1 and gravity 2 gives 9, the frame counts named in
// the table. With settings in range no result falls below 1; multiColorChance alone can reach 101,
// from 0.
Odds DeriveOdds(const Settings& s) {
  Odds o{};
  o.flashOdds = static_cast<int16_t>(101 - s.flashChance);
  o.multiColorOdds = static_cast<int16_t>(101 - s.multiColorChance);
  o.dudOdds = static_cast<int16_t>(101 - s.dudChance);
  o.gravityEvery = static_cast<int16_t>(11 - s.gravity);
  o.launchOdds = static_cast<int16_t>(101 - s.launchChance);
  return o;
}

}  // namespace config

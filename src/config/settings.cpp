#include "config/settings.h"

namespace config {

Settings settings;
Odds odds;

const std::array<SettingRange, kSettingCount> kSettingRanges = {{
    {"shellCount", 1, 20},
    {"sparkLife", 20, 100},
    {"fuseTime", 20, 100},
    {"maxSparks", 25, 100},
    {"burstPower", 1, 20},
    {"launchSpeed", 2, 30},
    {"sparkScale", 1, 10},
    {"gravity", 2, 10},
    {"dudChance", 1, 100},
    {"flashChance", 1, 100},
    {"launchChance", 1, 100},
    {"frameDelay", 0, 50},
    {"whiteTime", 0, 50},
    {"multiColorChance", 0, 100},
}};

int16_t& Settings::Field(int n) {
  int16_t* fields[kSettingCount] = {&shellCount, &sparkLife,       &fuseTime,     &maxSparks,
                                    &burstPower, &launchSpeed,     &sparkScale,   &gravity,
                                    &dudChance,  &flashChance,     &launchChance, &frameDelay,
                                    &whiteTime,  &multiColorChance};
  return *fields[n - 1];
}

int16_t ClampSetting(int n, int16_t value) {
  const SettingRange& range = kSettingRanges[static_cast<size_t>(n - 1)];
  if (value > range.maximum) return range.maximum;
  if (value < range.minimum) return range.minimum;
  return value;
}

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

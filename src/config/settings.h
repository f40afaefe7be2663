// The show's fourteen tuning values and the five odds derived from them.
//
// ReadSettings fills the record once at start-up from the configuration file, each value clamped
// into its range; DeriveOdds then rewrites fields 8 to 11 and 14 with the odds the show uses.
// Nothing writes the record after that.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace config {

inline constexpr int kSettingCount = 14;

struct Settings {
  int16_t shellCount;        // 1..20 shell slots that take part
  int16_t sparkLife;         // 20..100
  int16_t fuseTime;          // 20..100 frames
  int16_t maxSparks;         // 25..100 sparks a burst at most
  int16_t burstPower;        // 1..20 pixels a frame, top spark speed
  int16_t launchSpeed;       // 2..30
  int16_t sparkScale;        // 1..10 sub-pixel units to the pixel
  int16_t gravity;           // 2..10; after DeriveOdds: gravityEvery 1..9
  int16_t dudChance;         // 1..100; after DeriveOdds: dudOdds
  int16_t flashChance;       // 1..100; after DeriveOdds: flashOdds
  int16_t launchChance;      // 1..100; after DeriveOdds: launchOdds
  int16_t frameDelay;        // 0..50 hundredths of a second, shortest frame
  int16_t whiteTime;         // 0..50 frames a new spark stays white
  int16_t multiColorChance;  // 0..100; after DeriveOdds: multiColorOdds 1..101

  // Field n (1..14) in file order.
  int16_t& Field(int n);
  int16_t Field(int n) const { return const_cast<Settings*>(this)->Field(n); }
};

struct SettingRange {
  std::string_view name;
  int16_t minimum, maximum;
};

// Name and range of each field, in file order.
extern const std::array<SettingRange, kSettingCount> kSettingRanges;

// Field n (1..14) forced into its range.
int16_t ClampSetting(int n, int16_t value);

// The derived odds, each stored in the field of its setting.
void DeriveOdds(Settings& s);

// The names of the derived values, as they are stored in fields 8, 9, 10, 11 and 14.
inline int16_t GravityEvery(const Settings& s) {
  return s.gravity;
}
inline int16_t DudOdds(const Settings& s) {
  return s.dudChance;
}
inline int16_t FlashOdds(const Settings& s) {
  return s.flashChance;
}
inline int16_t LaunchOdds(const Settings& s) {
  return s.launchChance;
}
inline int16_t MultiColorOdds(const Settings& s) {
  return s.multiColorChance;
}

// The program's settings.
extern Settings settings;

}  // namespace config

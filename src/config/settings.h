// The show's fourteen tuning values and the five odds derived from them.
//
// ReadSettings fills `settings` once at start-up from the configuration file, each value clamped
// into its range; start-up then derives `odds` from it. The show reads the five odds and never the
// five settings they come from. Nothing writes either record after start-up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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
  int16_t gravity;           // 2..10, 10 the strongest
  int16_t dudChance;         // 1..100; a chance of v is one in 101 - v
  int16_t flashChance;       // 1..100
  int16_t launchChance;      // 1..100
  int16_t frameDelay;        // 0..50 hundredths of a second, shortest frame
  int16_t whiteTime;         // 0..50 frames a new spark stays white
  int16_t multiColorChance;  // 0..100, 0 never

  // Field n (1..14) in file order.
  int16_t& Field(int n);
  int16_t Field(int n) const { return const_cast<Settings*>(this)->Field(n); }
};

// One setting as a user meets it: in the file, in an option, in a form.
struct SettingRange {
  std::string_view name;  // as in the file's comments and in --settings
  int16_t minimum, maximum;
  std::string_view label;  // a few words for a slider or a form field
  std::string_view help;   // what it tunes, in one line
};

// Name, range and words of each field, in file order: the one table that the options, the page,
// the settings report and the screensaver's option file read.
extern const std::array<SettingRange, kSettingCount> kSettingRanges;

// Field n (1..14) forced into its range.
int16_t ClampSetting(int n, int16_t value);

// The command-line option of field n (1..14), without its dashes: the words of its name joined by
// dashes, as in "shell-count" for shellCount (the screensaver's options, its option file).
std::string SettingOptionName(int n);

// Values given in place of the file's, by field (index n - 1), each in 16 bits as the file reads
// it; none: the file's value stays.
using SettingOverrides = std::array<std::optional<int16_t>, kSettingCount>;

// Puts each given value into `settings`, clamped into its range as the file's values are.
void ApplyOverrides(const SettingOverrides& overrides, Settings& settings);

// What the show uses in place of gravity and the four chances. An event of odds n happens when
// Random(n) draws 0.
struct Odds {
  int16_t gravityEvery;    // 11 - gravity, 1..9: gravity pulls in every gravityEvery-th frame
  int16_t dudOdds;         // 101 - dudChance, 1..100
  int16_t flashOdds;       // 101 - flashChance, 1..100
  int16_t launchOdds;      // 101 - launchChance, 1..100
  int16_t multiColorOdds;  // 101 - multiColorChance, 1..101; 101 means never
};

Odds DeriveOdds(const Settings& s);

// The program's settings as read and clamped, and the odds derived from them.
extern Settings settings;
extern Odds odds;

}  // namespace config

// The settings table as users meet it: the options named after the settings, values given in
// place of the file's, an option's value read as the file reads a number, and the shipped
// pelmorix.cfg, whose lines carry each setting's name and range.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "config/setting_text.h"
#include "config/settings.h"
#include "config/settings_parser.h"

namespace {

TEST(SettingsTable, EachSettingHasAnOptionNamedAfterIt) {
  constexpr std::array<std::string_view, config::kSettingCount> kOptions = {
      "shell-count",   "spark-life",  "fuse-time",  "max-sparks",        "burst-power",
      "launch-speed",  "spark-scale", "gravity",    "dud-chance",        "flash-chance",
      "launch-chance", "frame-delay", "white-time", "multi-color-chance"};
  for (int n = 1; n <= config::kSettingCount; ++n)
    EXPECT_EQ(config::SettingOptionName(n), kOptions[static_cast<size_t>(n - 1)]) << n;
}

// A value given replaces only its own setting and is clamped as the file's values are.
TEST(SettingsTable, OverridesAreClampedAndLeaveTheOthers) {
  config::Settings settings{};
  for (int n = 1; n <= config::kSettingCount; ++n)
    settings.Field(n) = static_cast<int16_t>(100 + n);  // not what any override gives
  config::SettingOverrides overrides{};
  overrides[0] = 0;        // shellCount 1..20: below, to 1
  overrides[3] = 32767;    // maxSparks 25..100: above, to 100
  overrides[7] = 7;        // gravity 2..10: kept
  overrides[13] = -32768;  // multiColorChance 0..100: to 0
  config::ApplyOverrides(overrides, settings);
  for (int n = 1; n <= config::kSettingCount; ++n) {
    int expected = 100 + n;
    if (n == 1) expected = 1;
    if (n == 4) expected = 100;
    if (n == 8) expected = 7;
    if (n == 14) expected = 0;
    EXPECT_EQ(settings.Field(n), expected) << n;
  }
}

TEST(SettingsTable, AnOptionValueIsReadAsTheFileReadsANumber) {
  struct Case {
    std::string_view text;
    std::optional<int16_t> value;
  };
  for (const Case& c : {
           Case{"14", 14},
           Case{"-3", -3},
           Case{"+7", 7},
           Case{"$14", 20},
           Case{"-$1", -1},
           Case{"65541", 5},
           Case{"2147483647", -1},
           Case{"$FFFFFFFF", -1},
           // More than the file's 32 characters: the whole text counts.
           Case{"0000000000000000000000000000000000000005", 5},
           Case{"", std::nullopt},
           Case{"$", std::nullopt},
           Case{"-", std::nullopt},
           Case{"2147483648", std::nullopt},
           Case{"$100000000", std::nullopt},
           Case{"12x", std::nullopt},
           Case{"1.5", std::nullopt},
           Case{" 2", std::nullopt},
           Case{"2 ", std::nullopt},
           Case{"0x10", std::nullopt},
           Case{"--1", std::nullopt},
       }) {
    EXPECT_EQ(config::ParseValue(c.text), c.value) << '"' << c.text << '"';
  }
}

// Every line of the shipped file: its value, two blanks, then the setting's name, what it tunes
// and its range from the table, and CR LF, as SettingsFileOf writes a file; read, it gives its
// values unchanged by the words.
TEST(SettingsTable, TheShippedFileIsWrittenAsSettingsFileOfItsValues) {
  std::ifstream in(PELMORIX_SHIPPED_CONFIG, std::ios::binary);
  ASSERT_TRUE(in) << PELMORIX_SHIPPED_CONFIG;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  config::ByteStream stream(text);
  config::Settings read{};
  ASSERT_EQ(config::ParseSettings(stream, read).error, 0);
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const config::SettingRange& range = config::kSettingRanges[static_cast<size_t>(n - 1)];
    ASSERT_GE(read.Field(n), range.minimum) << range.name;
    ASSERT_LE(read.Field(n), range.maximum) << range.name;
  }
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "14  shellCount: shells in the air at once (1..20)\r\n");
  EXPECT_EQ(text, config::SettingsFileOf(read));
}

}  // namespace

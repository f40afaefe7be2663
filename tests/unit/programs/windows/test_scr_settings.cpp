// Where the Windows screensaver finds its settings (the user's file, the one beside it, the
// installed show's), and what its settings dialog opens with: a file's values, or the shipped ones
// with a word on why.
#include "programs/windows/scr_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "config/setting_text.h"
#include "config/settings_parser.h"
#include "support/temp_config.h"

namespace programs {
namespace {

std::string Fields(const config::Settings& s) {
  std::string text;
  for (int n = 1; n <= config::kSettingCount; ++n)
    text += std::to_string(s.Field(n)) + " ";
  return text;
}

TEST(ScrSettings, TheShippedSettingsAreThoseOfTheShippedFile) {
  std::ifstream in(PELMORIX_SHIPPED_CONFIG, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  config::ByteStream stream(text);
  config::Settings file{};
  ASSERT_EQ(config::ParseSettings(stream, file).error, 0);
  EXPECT_EQ(Fields(ShippedSettings()), Fields(file));
}

TEST(ScrSettings, TheFirstPlaceThatExistsIsRead) {
  const ScrSettingsPlaces places{"U", "B", "I"};
  struct Case {
    std::set<std::string> existing;
    const char* read;
  };
  for (const Case& c : {Case{{"U", "B", "I"}, "U"}, Case{{"B", "I"}, "B"}, Case{{"I"}, "I"},
                        Case{{"U", "I"}, "U"}, Case{{}, "B"}}) {
    const auto exists = [&](const std::string& path) { return c.existing.count(path) > 0; };
    EXPECT_EQ(ScrSettingsPath(places, exists), c.read);
  }
  // No user's folder, no installed show: what is not named is never looked at.
  const auto anything = [](const std::string&) { return true; };
  EXPECT_EQ(ScrSettingsPath({"", "B", ""}, anything), "B");
}

TEST(ScrSettings, TheDialogOpensWithTheFileReadOrTheShippedSettings) {
  test_support::TempConfig user, beside;
  config::Settings mine = ShippedSettings();
  mine.shellCount = 3;
  mine.multiColorChance = 0;
  user.Write(config::SettingsFileOf(mine));
  const auto onDisk = [](const std::string& path) { return std::ifstream(path).good(); };
  const ScrSettingsPlaces places{user.path(), beside.path(), ""};

  DialogStart start = StartOfDialog(places, onDisk);
  EXPECT_EQ(Fields(start.values), Fields(mine));
  EXPECT_EQ(start.note, "Your settings, from " + user.path() + ".");

  // The user's file is gone: the one beside, malformed, cannot be read.
  std::remove(user.path().c_str());
  beside.Write("14\r\n1.5\r\n");
  start = StartOfDialog(places, onDisk);
  EXPECT_EQ(Fields(start.values), Fields(ShippedSettings()));
  EXPECT_TRUE(
      start.note.starts_with("The settings file cannot be read, so these are the settings "
                             "that Pelmorix comes with: " +
                             beside.path() + ": Runtime error 106 at "))
      << start.note;

  beside.Write("7\n8\n");
  start = StartOfDialog(places, onDisk);
  EXPECT_EQ(start.values.shellCount, 7);
  EXPECT_EQ(start.values.sparkLife, 20);  // the lowest: the line feeds swallowed the rest
  EXPECT_TRUE(start.note.starts_with("The settings of " + beside.path() + ". warning: "))
      << start.note;

  std::remove(beside.path().c_str());
  start = StartOfDialog(places, onDisk);
  EXPECT_EQ(Fields(start.values), Fields(ShippedSettings()));
  EXPECT_EQ(start.note,
            "No settings file was found, so these are the settings that Pelmorix comes with.");
}

}  // namespace
}  // namespace programs

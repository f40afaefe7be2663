/*
 * Appends every line to one string through AddLine, taking the settings from `asRead` and
 * computing the odds from `derived`.
 */
#include "recorder/settings_report.h"

namespace recorder {

namespace {

void AddLine(std::string& text, std::string_view name, int value) {
  text += name;
  text += ' ';
  text += std::to_string(value);
  text += '\n';
}

}  // namespace

std::string SettingsReport(const config::Settings& asRead, const config::Settings& derived) {
  std::string text;
  // Field counts from 1 but kSettingRanges from 0, so n = 1 pairs Field(1) with the name at index
  // 0.
  for (int n = 1; n <= config::kSettingCount; ++n)
    AddLine(text, config::kSettingRanges[static_cast<size_t>(n - 1)].name, asRead.Field(n));
  AddLine(text, "gravityEvery", config::GravityEvery(derived));
  AddLine(text, "dudOdds", config::DudOdds(derived));
  AddLine(text, "flashOdds", config::FlashOdds(derived));
  AddLine(text, "launchOdds", config::LaunchOdds(derived));
  AddLine(text, "multiColorOdds", config::MultiColorOdds(derived));
  return text;
}

}  // namespace recorder

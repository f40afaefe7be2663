/*
 * Builds the report in one string, taking each setting's name from the shared table and its value
 * from the record by the same field number.
 */
#include "config/settings_report.h"

namespace config {

namespace {

void AddLine(std::string& text, std::string_view name, int value) {
  text += name;
  text += ' ';
  text += std::to_string(value);
  text += '\n';
}

}  // namespace

std::string SettingsReport(const Settings& settings, const Odds& odds) {
  std::string text;
  // Fields count from 1 and the table from 0: field 14 takes its name from index 13.
  for (int n = 1; n <= config::kSettingCount; ++n)
    AddLine(text, kSettingRanges[static_cast<size_t>(n - 1)].name, settings.Field(n));
  AddLine(text, "gravityEvery", odds.gravityEvery);
  AddLine(text, "dudOdds", odds.dudOdds);
  AddLine(text, "flashOdds", odds.flashOdds);
  AddLine(text, "launchOdds", odds.launchOdds);
  AddLine(text, "multiColorOdds", odds.multiColorOdds);
  return text;
}

}  // namespace config

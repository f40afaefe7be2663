// A setting's value written as text, judged by the configuration file's own rules, the file of
// fourteen such values that the page writes for the show to read, and the file of a set of
// settings as the shipped one is written (the Windows screensaver's dialog saves so).
//
// The page's form (each field as it is typed), its address (?settings=,
// programs/web/page_address.h) and the settings it keeps in the browser all go through here, so
// that the page accepts exactly what the reader (settings_parser.h) reads, and says what the show
// will make of it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace config {

// What the file makes of one value's text.
struct SettingText {
  std::string_view token;  // the text without the blanks around it
  bool valid = false;      // one whole number that the file can hold
  int32_t read = 0;        // the number as read (valid only)
  int16_t kept = 0;        // its low 16 bits, which the field keeps
  int16_t used = 0;        // kept, clamped into the setting's range: what the show uses
};

// Judges `text` as the value of setting n (1..14). Blanks (codes up to 32) around it are passed
// over, as the file passes them; a blank inside it makes it more than one number, which the page
// does not accept (the file would read the first and drop the rest of the line).
SettingText JudgeSettingText(int n, std::string_view text);

// Beside a field of the form: why its text cannot be used, or what the show makes of a number that
// it does not use as written ("kept in 16 bits as 5; below 1..20: the show uses 1"). Empty when
// the show uses the number as it is written.
std::string SettingTextNote(int n, const SettingText& judged);

// The configuration file that holds the given values in file order, one a line: the text, then
// the setting's name and range as a comment, in CR LF lines. Fewer than fourteen give a shorter
// file, whose missing numbers read as 0. A text that is not valid is written so that it stays one
// malformed token on its line (its blanks as '?', and a '?' in front where that alone would still
// leave a number the file reads, as for an empty text), so the show stops on it with the file's
// own error.
std::string SettingsFileText(std::span<const std::string_view> texts);

// The configuration file of `settings`, written as the shipped pelmorix.cfg is: in file order, each
// value, two blanks, the setting's name, a colon, what it tunes and its range in brackets, in CR LF
// lines ("14  shellCount: shells in the air at once (1..20)").
std::string SettingsFileOf(const Settings& settings);

}  // namespace config

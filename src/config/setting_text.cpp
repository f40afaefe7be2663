/*
 * Judges the text given for a setting as the configuration file's reader would, explains the
 * result in words, and writes whole settings files. JudgeSettingText carries a token through
 * parsing, 16-bit wrapping and clamping, and keeps each stage's value; SettingTextNote compares
 * those stages to say what changed. SettingsFileText judges its texts the same way, but writes the
 * tokens themselves rather than the values they lead to.
 */
#include "config/setting_text.h"

#include <algorithm>

#include "base/fixed16.h"
#include "config/settings.h"
#include "config/settings_parser.h"

namespace config {

namespace {

bool IsBlank(char c) {
  // The cast matters where char is signed: byte 0xE9 would be -23 there and pass for a blank.
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// True when the whole text is an optional sign, `prefix` and then digits that `digit` accepts:
// the shape of a number that failed only for its size.
template <typename Digit>
bool HasShape(std::string_view text, std::string_view prefix, Digit digit) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  // The emptiness test refuses a lone sign or a bare "$", because all_of accepts an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), digit);
}

}  // namespace

SettingText JudgeSettingText(int n, std::string_view text) {
  SettingText judged;
  judged.token = Trim(text);
  const std::string_view token = judged.token;
  if (token.empty() || std::any_of(token.begin(), token.end(), IsBlank)) return judged;
  // The file judges a token by its first characters only.
  if (!ParseNumberToken(token.substr(0, kNumberTokenLimit), judged.read)) return judged;
  judged.valid = true;
  // Wrapping comes before clamping: 65541 is kept as 5, and 5 is what gets clamped. Clamping first
  // would give the setting's maximum instead.
  judged.kept = base::Wrap16(judged.read);
  judged.used = ClampSetting(n, judged.kept);
  return judged;
}

std::string SettingTextNote(int n, const SettingText& judged) {
  const std::string_view token = judged.token;
  const std::string_view counted = token.substr(0, kNumberTokenLimit);
  if (!judged.valid) {
    if (token.empty()) return "no number: the file needs one here";
    if (std::any_of(token.begin(), token.end(), IsBlank)) {
      return "more than one number: the file reads the first and passes over the rest";
    }
    // Parsing has already failed here, so a token with the right shape can only be out of range.
    if (HasShape(counted, "", IsDigit)) return "too large: the file holds at most 2147483647";
    if (HasShape(counted, "$", IsHexDigit)) return "too large: the file holds at most $FFFFFFFF";
    return "not a whole number: the file takes digits with an optional sign, or $ and "
           "hexadecimal digits";
  }
  std::string note;
  auto add = [&note](const std::string& part) {
    if (!note.empty()) note += "; ";
    note += part;
  };
  if (token.size() > counted.size()) {
    add("only its first " + std::to_string(kNumberTokenLimit) + " characters count: it reads as " +
        std::to_string(judged.read));
  }
  // Each later stage is compared with the one before it, so a value that wraps and is then clamped
  // gets both parts, in that order.
  if (judged.kept != judged.read) add("kept in 16 bits as " + std::to_string(judged.kept));
  if (judged.used != judged.kept) {
    const SettingRange& range = kSettingRanges[static_cast<size_t>(n - 1)];
    add(std::string(judged.kept < range.minimum ? "below " : "above ") +
        std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + ": the show uses " +
        std::to_string(judged.used));
  }
  return note;
}

std::string SettingsFileText(std::span<const std::string_view> texts) {
  std::string file;
  // Surplus texts are ignored, and a shorter span gives a file with fewer lines.
  const size_t count = std::min(texts.size(), static_cast<size_t>(kSettingCount));
  for (size_t i = 0; i < count; ++i) {
    const int n = static_cast<int>(i) + 1;
    const SettingText judged = JudgeSettingText(n, texts[i]);
    std::string token(judged.token);
    if (!judged.valid) {
      // One token still, and one the file rejects: a blank would end it early, a line end would
      // move the settings after it into other lines.
      std::replace_if(token.begin(), token.end(), IsBlank, '?');
      // A blank past the characters that count leaves a number the file would read.
      int32_t read = 0;
      // An empty token becomes "?", or the setting's name would be the first word on the line. The
      // mark goes in front because one added past kNumberTokenLimit would not count.
      if (token.empty() ||
          ParseNumberToken(std::string_view(token).substr(0, kNumberTokenLimit), read)) {
        token.insert(token.begin(), '?');
      }
    }
    const SettingRange& range = kSettingRanges[i];
    file += token;
    file += "    ";
    file += range.name;
    file += ' ';
    file += std::to_string(range.minimum);
    file += "..";
    file += std::to_string(range.maximum);
    // With a line feed alone, the reader would take only the file's first number.
    file += "\r\n";
  }
  return file;
}

// Field values are written as they stand, without clamping; the blanks after each number end its
// token before the name.
std::string SettingsFileOf(const Settings& settings) {
  std::string file;
  for (int n = 1; n <= kSettingCount; ++n) {
    const SettingRange& range = kSettingRanges[static_cast<size_t>(n - 1)];
    file += std::to_string(settings.Field(n)) + "  " + std::string(range.name) + ": " +
            std::string(range.help) + " (" + std::to_string(range.minimum) + ".." +
            std::to_string(range.maximum) + ")\r\n";
  }
  return file;
}

}  // namespace config

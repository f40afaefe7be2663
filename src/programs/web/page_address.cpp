/*
 * Turns the query of a page address into a seed, a frame count and a settings list, with notes on
 * what was not used as given. ReadPageAddress splits the query into pairs, then decodes the values
 * it knows and passes them to their parsers. The seed and frame parsers refuse bad text whole,
 * while ReadSettingsList gives a list for any text and records what was cut, missing or malformed,
 * which SettingsListNote puts into words.
 */
#include "programs/web/page_address.h"

#include <algorithm>

#include "config/setting_text.h"

namespace programs {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A value of a form's query: '+' is a blank, %XX a byte; a '%' without two hexadecimal digits
// after it stays as it is. At most `limit` bytes of it.
std::string Decode(std::string_view text, size_t limit = std::string::npos) {
  std::string out;
  out.reserve(std::min(text.size(), limit));
  // The limit counts decoded bytes: %2C takes three characters of the text but one of the limit.
  for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// A value as the status line shows it: its first kEchoLimit characters, and how long it is when
// it is longer.
std::string Echo(std::string_view text) {
  if (text.size() <= kEchoLimit) return std::string(text);
  return std::string(text.substr(0, kEchoLimit)) + "... (" + std::to_string(text.size()) +
         " characters)";
}

}  // namespace

std::optional<uint64_t> ParsePageSeed(std::string_view text) {
  // The largest 64-bit value has twenty digits; leading zeros count towards them too.
  if (!AllDigits(text) || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, since the product would wrap silently. After 1844674407370955161
    // a digit 5 passes and gives UINT64_MAX, while a 6 lowers the bound to 1844674407370955160 and
    // is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<int> ParsePageFrames(std::string_view text) {
  // Seven digits make at most 9999999, which fits an int, so the loop needs no overflow test.
  if (!AllDigits(text) || text.size() > 7) return std::nullopt;
  int value = 0;
  for (const char c : text)
    value = value * 10 + (c - '0');
  if (value < 1 || value > kPageMaxFrames) return std::nullopt;
  return value;
}

SettingsList ReadSettingsList(std::string_view text) {
  SettingsList list;
  list.cut = text.size() > kSettingsListLimit;
  text = text.substr(0, kSettingsListLimit);
  std::vector<std::string_view> values;
  // Empty text gives no values, but a comma is always followed by one: "1,2," gives three, the
  // last empty.
  for (size_t start = 0; !text.empty();) {
    const size_t comma = text.find(',', start);
    values.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Taken before the extra values are dropped, so that the note can still report too many.
  list.count = static_cast<int>(values.size());
  const size_t counted = std::min(values.size(), static_cast<size_t>(config::kSettingCount));
  values.resize(counted);
  list.texts.assign(values.begin(), values.end());
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const auto i = static_cast<size_t>(n - 1);
    // Every setting is judged, given or not, so that used is filled throughout; only the first
    // malformed one is kept for the note.
    const config::SettingText judged = config::JudgeSettingText(n, i < counted ? values[i] : "0");
    if (!judged.valid && list.malformed == 0) {
      list.malformed = n;
      list.why = config::SettingTextNote(n, judged);
    }
    list.used[i] = judged.used;
  }
  list.file = config::SettingsFileText(values);
  return list;
}

std::string SettingsListNote(std::string_view source, const SettingsList& list) {
  const int all = config::kSettingCount;
  std::string prefix = std::string(source) + ": ";
  if (list.cut) {
    prefix +=
        "only the first " + std::to_string(kSettingsListLimit) + " characters of the list count; ";
  }
  // Comes before the counts because a malformed value stops the show, whatever else is wrong with
  // the list.
  if (list.malformed != 0) {
    return prefix + "value " + std::to_string(list.malformed) + " (" +
           std::string(config::kSettingRanges[static_cast<size_t>(list.malformed - 1)].name) +
           ") is " + list.why + ". The show stops on it, as on such a file.";
  }
  if (list.count < all) {
    return prefix + std::to_string(list.count) + " of the " + std::to_string(all) +
           " values given; the rest read as 0, which makes them the lowest of their ranges.";
  }
  if (list.count > all) {
    return prefix + std::to_string(list.count) + " values given; only the first " +
           std::to_string(all) + " count.";
  }
  // The count is exactly right here, but the cut may have shortened the last value.
  if (list.cut) return prefix + "value " + std::to_string(all) + " ends there.";
  return "";
}

PageAddress ReadPageAddress(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::optional<std::string_view> seed, frames, settings;
  // The last pair sets start to size() + 1, which ends the loop.
  for (size_t start = 0; start <= query.size();) {
    const size_t amp = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, amp - start);
    start = amp + 1;
    const size_t eq = pair.find('=');
    const std::string name = Decode(pair.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
    // The first of a repeated name wins. Values are kept undecoded, so that a note echoes them as
    // the address has them.
    if (name == "seed" && !seed) seed = value;
    if (name == "frames" && !frames) frames = value;
    if (name == "settings" && !settings) settings = value;
  }

  PageAddress address;
  if (seed) {
    address.seed = ParsePageSeed(Decode(*seed));
    if (!address.seed) {
      address.notes.push_back("seed=" + Echo(*seed) +
                              " ignored: a seed is a whole number from 0 to " +
                              std::to_string(UINT64_MAX) + ".");
    }
  }
  if (frames) {
    const std::optional<int> count = ParsePageFrames(Decode(*frames));
    if (count) {
      address.frames = *count;
    } else {
      address.notes.push_back("frames=" + Echo(*frames) +
                              " ignored: a frame count is a whole number from 1 to " +
                              std::to_string(kPageMaxFrames) + ".");
    }
  }
  if (settings) {
    // One byte beyond the limit is enough for ReadSettingsList to see that the list was too long.
    address.settings = ReadSettingsList(Decode(*settings, kSettingsListLimit + 1));
    if (std::string note = SettingsListNote("settings=", *address.settings); !note.empty()) {
      address.notes.push_back(std::move(note));
    }
  }
  return address;
}

}  // namespace programs

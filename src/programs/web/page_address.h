// The web page's address: what `?seed=N`, `?frames=N` and `?settings=a,b,...,n` ask for.
//
// The page's script hands over its address's query (location.search) through the page's entry
// points (web_main.cpp, page_script.h); its fuzz target and unit tests call it directly. A value
// that cannot be had is ignored with a note for the page's status line, which echoes at most the
// first kEchoLimit characters of it. The settings list is the fourteen numbers in the file's order;
// the page writes it as a configuration file (config/setting_text.h), which the show reads by its
// own rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"

namespace programs {

inline constexpr int kPageMaxFrames = 1000000;
inline constexpr size_t kEchoLimit = 32;

// A settings list counts by its first kSettingsListLimit bytes, as a number of the file counts by
// its first 32 characters, so that a list of any size (kept in the browser, given in the address)
// is judged without the page's program holding more of it. A field of the form takes at most
// kSettingFieldLimit characters (of up to 3 bytes each): the form's fourteen never reach the
// list's limit.
inline constexpr size_t kSettingsListLimit = 16384;
inline constexpr size_t kSettingFieldLimit = 256;
static_assert(config::kSettingCount * (3 * kSettingFieldLimit + 1) <= kSettingsListLimit);

// A seed: 0 to 2^64 - 1 in decimal digits, nothing else.
std::optional<uint64_t> ParsePageSeed(std::string_view text);
// A frame count: 1 to kPageMaxFrames in decimal digits, nothing else.
std::optional<int> ParsePageFrames(std::string_view text);

// A list of settings, split at its commas.
struct SettingsList {
  bool cut = false;   // longer than kSettingsListLimit, which alone was read
  int count = 0;      // values given; only the first fourteen count, as the file reads no more
  int malformed = 0;  // the first of those that is not one whole number (1..14); 0 when none
  std::string why;    // what is wrong with it (SettingTextNote)
  std::vector<std::string> texts;  // the first fourteen values as given, for the form
  std::string file;                // the configuration file that holds them (SettingsFileText)
  // What the show uses for each setting when no value is malformed: a missing one reads as 0.
  std::array<int16_t, config::kSettingCount> used{};
};

// An empty text is a list of no values: all fourteen read as 0, as an empty file does. Only the
// first kSettingsListLimit bytes of `text` are read.
SettingsList ReadSettingsList(std::string_view text);

// The status line's words for a list (from `source`, such as "settings=") that is short, long or
// malformed; empty for fourteen good values.
std::string SettingsListNote(std::string_view source, const SettingsList& list);

struct PageAddress {
  std::optional<uint64_t> seed;          // none: the seed comes from the clock
  int frames = 0;                        // 0: the show runs until it ends
  std::optional<SettingsList> settings;  // none: the settings come from elsewhere
  std::vector<std::string> notes;        // what was ignored, or read otherwise than written
};

// The query with or without its '?': name=value pairs split at '&', '+' and %XX decoded as in a
// form; of a name given twice the first counts, as the browser's own reading of the query does.
PageAddress ReadPageAddress(std::string_view query);

}  // namespace programs

/*
 * Turns the screensaver's arguments into options, or into a line that says what is wrong with
 * them, and then settles the window to draw in. ParseSaverOptions goes from left to right, looks
 * names up with FindOption and returns at the first problem. ChooseTarget takes the finished
 * options and the environment's text, and reads a window id by the same ParseWindowId as the
 * command line does.
 */
#include "programs/saver_options.h"

#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>

#include "config/settings_parser.h"

namespace programs {

namespace {

enum class Option { kRoot, kWindowId, kConfig, kSetting, kSettings, kHelp, kVersion };

struct OptionName {
  std::string_view name;  // without its dashes
  Option option;
  bool takesValue;
};

constexpr OptionName kOptions[] = {
    {"root", Option::kRoot, false},       {"window-id", Option::kWindowId, true},
    {"config", Option::kConfig, true},    {"settings", Option::kSettings, false},
    {"help", Option::kHelp, false},       {"h", Option::kHelp, false},
    {"version", Option::kVersion, false},
};

// An option found by its name: one of kOptions, or the option of setting `setting` (1..14).
struct Found {
  // For a setting its `name` stays empty: the text is held by a local string of FindOption, and a
  // view of it would dangle. Messages use the owned name below.
  OptionName option;
  int setting = 0;
  std::string name;  // as the messages write it
};

std::optional<Found> FindOption(std::string_view name) {
  for (const OptionName& o : kOptions)
    if (o.name == name) return Found{o, 0, std::string(o.name)};
  for (int n = 1; n <= config::kSettingCount; ++n) {
    std::string settingName = config::SettingOptionName(n);
    if (settingName == name) return Found{{{}, Option::kSetting, true}, n, std::move(settingName)};
  }
  return std::nullopt;
}

// before + the user's text, shown escaped + after.
std::string Words(std::string_view before, std::string_view text, std::string_view after) {
  std::string words(before);
  words.append(Shown(text));
  words.append(after);
  return words;
}

SaverCommandLine Problem(std::string words) {
  return {std::nullopt, std::move(words)};
}

// "'VALUE' is not a number for -NAME (MIN..MAX)".
std::string NotANumber(std::string_view value, const Found& found) {
  // `found` must be a setting's option: the 0 that entries of kOptions carry would wrap to a huge
  // index.
  const config::SettingRange& range =
      config::kSettingRanges[static_cast<size_t>(found.setting - 1)];
  return Words("'", value, "' is not a number for -") + found.name + " (" +
         std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + ")";
}

}  // namespace

std::string Shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // A plain char may be signed: 0xE9 would then be negative, and the shift would index before
    // kHex. This way it comes out as \xe9, and a line end as \x0a.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}

std::optional<unsigned long> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Digits of the base only, all of the text (no sign, no blank), within 32 bits.
  uint32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // from_chars reports an error for no digits or a value over 4294967295; a `stop` short of the
  // end means trailing text ("12a" in base 10 stops at the a); 0 names no window.
  if (error != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

SaverCommandLine ParseSaverOptions(const std::vector<std::string_view>& args) {
  SaverOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string_view name = arg;
    if (name.substr(0, 2) == "--") {
      name.remove_prefix(2);
    } else if (name.size() > 1 && name[0] == '-') {
      name.remove_prefix(1);
    } else {
      return Problem(Words("unexpected argument '", arg, "'"));
    }
    // No value differs from an empty one: "--config=" has an empty value and so does not take the
    // next argument. The split is at the first '=', so "--config=a=b" names the file a=b.
    std::optional<std::string_view> value;
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const std::optional<Found> found = FindOption(name);
    if (!found) return Problem(Words("unknown option '", arg, "'"));
    if (!found->option.takesValue && value)
      return Problem("option '-" + found->name + "' takes no value");
    if (found->option.takesValue && !value) {
      if (i + 1 == args.size()) return Problem("option '-" + found->name + "' needs a value");
      // The next argument is the value whatever it looks like: "--shell-count -5" hands over -5.
      // Advancing i keeps the loop from reading it again as an option.
      value = args[++i];
    }
    switch (found->option.option) {
      case Option::kRoot:
        options.root = true;
        break;
      case Option::kWindowId:
        options.windowId = ParseWindowId(*value);
        if (!options.windowId)
          return Problem(
              Words("'", *value, "' is not a window id (decimal, or hexadecimal after 0x)"));
        break;
      case Option::kConfig:
        if (value->empty()) return Problem("option '-config' needs a file name");
        options.configPath = *value;
        break;
      case Option::kSetting: {
        const std::optional<int16_t> number = config::ParseValue(*value);
        if (!number) return Problem(NotANumber(*value, *found));
        options.overrides[static_cast<size_t>(found->setting - 1)] = number;
        break;
      }
      case Option::kSettings:
        options.settings = true;
        break;
      case Option::kHelp:
        options.help = true;
        break;
      case Option::kVersion:
        options.version = true;
        break;
    }
  }
  return {options, {}};
}

DrawTarget ChooseTarget(const SaverOptions& options, const char* xscreensaverWindow,
                        std::string& problem) {
  // The caller takes an empty `problem` as success, so text left from before must not stay.
  problem.clear();
  if (options.windowId) return {DrawTarget::kGivenWindow, *options.windowId};
  const std::string_view daemonWindow = xscreensaverWindow != nullptr ? xscreensaverWindow : "";
  if (!daemonWindow.empty()) {
    if (const std::optional<unsigned long> id = ParseWindowId(daemonWindow))
      return {DrawTarget::kGivenWindow, *id};
    // A bad value ends the choice even with -root given, with no fall back to the root window. The
    // target returned is just the default one, so `problem` has to be checked first.
    problem = Words("XSCREENSAVER_WINDOW holds '", daemonWindow, "', not a window id");
    return {};
  }
  if (options.root) return {DrawTarget::kRootWindow, 0};
  return {};
}

}  // namespace programs

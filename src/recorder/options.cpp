#include "recorder/options.h"

#include <getopt.h>

#include <limits>
#include <string>
#include <utility>

namespace recorder {

std::optional<uint64_t> ParseDecimal(std::string_view text, uint64_t max) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

namespace {

enum OptionId { kConfig = 1, kSeed, kFrames, kRaw, kGif, kPng, kSettings, kHelp, kVersion };

const option kLongOptions[] = {
    {"config", required_argument, nullptr, kConfig},
    {"seed", required_argument, nullptr, kSeed},
    {"frames", required_argument, nullptr, kFrames},
    {"raw", required_argument, nullptr, kRaw},
    {"gif", required_argument, nullptr, kGif},
    {"png", required_argument, nullptr, kPng},
    {"settings", no_argument, nullptr, kSettings},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},  // the end of the table
};

// "--name" of an option, for the messages.
std::string OptionName(int id) {
  for (const option& o : kLongOptions)
    if (o.val == id) return std::string("--") + o.name;
  return "an option";
}

// A decimal option's value in min..max; else what is wrong with it.
std::optional<uint64_t> TakeNumber(int id, std::string_view text, uint64_t min, uint64_t max,
                                   std::string& error) {
  const std::string range = std::to_string(min) + ".." + std::to_string(max);
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  bool digitsOnly = !text.empty();
  for (const char c : text)
    digitsOnly = digitsOnly && c >= '0' && c <= '9';
  if (!digitsOnly) {
    error = OptionName(id) + ": " + quoted + " is not a plain decimal number in " + range;
    return std::nullopt;
  }
  const std::optional<uint64_t> value = ParseDecimal(text, max);
  if (!value || *value < min) {
    error = OptionName(id) + ": " + std::string(text) + " is not in " + range;
    return std::nullopt;
  }
  return value;
}

// Takes one option's value into `options`; false, with `error` set, when it is not acceptable.
bool TakeOption(int id, const char* value, Options& options, std::string& error) {
  const std::string_view text = value != nullptr ? value : "";
  const auto named = [&](std::string& path) {
    path = text;
    if (text.empty()) error = OptionName(id) + ": the file name is empty";
    return !text.empty();
  };
  switch (id) {
    case kConfig:
      return named(options.configPath);
    case kSeed:
      options.seed = TakeNumber(id, text, 0, std::numeric_limits<uint64_t>::max(), error);
      return options.seed.has_value();
    case kFrames: {
      const std::optional<uint64_t> frames = TakeNumber(id, text, 1, kMaxFrames, error);
      if (frames) options.frames = static_cast<int>(*frames);
      return frames.has_value();
    }
    case kRaw:
      return named(options.rawPath);
    case kGif:
      return named(options.gifPath);
    case kPng:
      return named(options.pngPath);
    case kSettings:
      options.settings = true;
      return true;
    case kHelp:
      options.help = true;
      return true;
    case kVersion:
      options.version = true;
      return true;
    default:
      return false;
  }
}

// What getopt_long's '?' or ':' was about: `arg`, the argument it stopped at.
std::string UnknownOrIncomplete(int id, std::string_view arg) {
  if (id == ':') return std::string(arg) + " needs a value";
  for (const option& o : kLongOptions) {
    if (o.name != nullptr && o.has_arg == no_argument &&
        arg.rfind(std::string("--") + o.name + "=", 0) == 0)
      return std::string("--") + o.name + " takes no value";
  }
  return "unknown option '" + std::string(arg) + "'";
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options options;
  std::string problem;
  const auto bad = [&](std::string what) -> std::optional<Options> {
    if (error != nullptr) *error = std::move(what);
    return std::nullopt;
  };
  // getopt keeps its place in globals: 0 starts a fresh scan, so the recorder can be run more
  // than once in one process (the tests do). Its own messages are off; ours say what was wrong.
  optind = 0;
  opterr = 0;
  for (;;) {
    // The argument looked at: getopt_long moves optind past it, or not at all inside a cluster of
    // short options such as -ab (there are none, so the first letter is already refused).
    const int at = optind == 0 ? 1 : optind;
    // The leading ':' tells a missing value (':') from an unknown option ('?').
    const int id = getopt_long(argc, argv, "+:", kLongOptions, nullptr);
    if (id == -1) break;
    if (id == '?' || id == ':') return bad(UnknownOrIncomplete(id, at < argc ? argv[at] : ""));
    if (!TakeOption(id, optarg, options, problem)) return bad(problem);
  }
  if (optind < argc) return bad("unexpected argument '" + std::string(argv[optind]) + "'");
  if (options.help || options.version || options.settings) return options;
  // Two recordings on standard output would mix into one stream.
  const std::pair<const char*, const std::string&> outputs[] = {
      {"--raw", options.rawPath}, {"--gif", options.gifPath}, {"--png", options.pngPath}};
  const char* onStandardOutput = nullptr;
  for (const auto& [name, path] : outputs) {
    if (path != kStandardOutput) continue;
    if (onStandardOutput != nullptr) {
      return bad(std::string(onStandardOutput) + " and " + name +
                 " cannot both go to standard output ('-')");
    }
    onStandardOutput = name;
  }
  if (options.rawPath.empty() && options.gifPath.empty() && options.pngPath.empty())
    return bad("nothing to record: give --raw FILE, --gif FILE or --png FILE");
  return options;
}

}  // namespace recorder

#include "recorder/options.h"

#include <getopt.h>

#include <limits>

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

enum OptionId { kConfig = 1, kSeed, kFrames, kRaw, kGif, kSettings, kHelp };

const option kLongOptions[] = {
    {"config", required_argument, nullptr, kConfig}, {"seed", required_argument, nullptr, kSeed},
    {"frames", required_argument, nullptr, kFrames}, {"raw", required_argument, nullptr, kRaw},
    {"gif", required_argument, nullptr, kGif},       {"settings", no_argument, nullptr, kSettings},
    {"help", no_argument, nullptr, kHelp},           {nullptr, 0, nullptr, 0},
};

// Takes one option's value into `options`; false when the value is not acceptable.
bool TakeOption(int id, const char* value, Options& options) {
  const std::string_view text = value != nullptr ? value : "";
  switch (id) {
    case kConfig:
      options.configPath = text;
      return !text.empty();
    case kSeed:
      options.seed = ParseDecimal(text, std::numeric_limits<uint64_t>::max());
      return options.seed.has_value();
    case kFrames: {
      const std::optional<uint64_t> frames = ParseDecimal(text, kMaxFrames);
      if (!frames || *frames == 0) return false;
      options.frames = static_cast<int>(*frames);
      return true;
    }
    case kRaw:
      options.rawPath = text;
      return !text.empty();
    case kGif:
      options.gifPath = text;
      return !text.empty();
    case kSettings:
      options.settings = true;
      return true;
    case kHelp:
      options.help = true;
      return true;
    default:  // an unknown option or a missing value
      return false;
  }
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  // getopt keeps its place in globals: 0 starts a fresh scan, so the recorder can be run more
  // than once in one process (the tests do). Its own messages are off; the usage line says it.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int id = getopt_long(argc, argv, "+", kLongOptions, nullptr);
    if (id == -1) break;
    if (!TakeOption(id, optarg, options)) return std::nullopt;
  }
  if (optind < argc) return std::nullopt;  // no operands
  if (options.help || options.settings) return options;
  // Both recordings on standard output would mix into one stream.
  if (options.rawPath == kStandardOutput && options.gifPath == kStandardOutput) return std::nullopt;
  if (options.rawPath.empty() && options.gifPath.empty()) return std::nullopt;
  return options;
}

}  // namespace recorder

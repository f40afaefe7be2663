// The recorder's command line: what to record, from which configuration and seed, and where to.
//
// ParseOptions reads the arguments with getopt_long. Every problem with them (an unknown option, a
// missing value, a number that is not a plain decimal or lies outside its range, nothing to write
// while --settings is not given) ends the recorder with exit code 2: a line saying what was wrong,
// then the usage line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace recorder {

inline constexpr std::string_view kUsage =
    "usage: pelmorix-record [--config FILE] [--seed N] [--frames N] [--raw FILE] [--gif FILE] "
    "[--png FILE] [--settings] [--help] [--version]";

inline constexpr int kDefaultFrames = 500;
// Over five hours of show at 50 frames a second; a raw recording of it fills about a terabyte.
inline constexpr int kMaxFrames = 1000000;

// The name that stands for standard output.
inline constexpr std::string_view kStandardOutput = "-";

struct Options {
  std::string configPath;        // empty: looked for as the show looks (config/config_lookup.h)
  std::optional<uint64_t> seed;  // none: from the clock
  int frames = kDefaultFrames;
  std::string rawPath;  // empty: no raw recording
  std::string gifPath;  // empty: no GIF
  std::string pngPath;  // empty: no picture of the last frame
  bool settings = false;
  bool help = false;
  bool version = false;
};

// A plain decimal in 0..max: digits only, no sign, no blanks, no overflow.
std::optional<uint64_t> ParseDecimal(std::string_view text, uint64_t max);

// The options of `argv`, or none for a bad command line; then `error` (when given) says what was
// wrong, for example "--frames: 0 is not in 1..1000000".
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error = nullptr);

}  // namespace recorder

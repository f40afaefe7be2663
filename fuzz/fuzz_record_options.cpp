// Fuzz target of the recorder's command line: any bytes as an argument vector, the arguments
// separated by NUL bytes (which no argument can hold), after the program's name.
//
// Checks, for every input: a refused command line says why, and an unknown option it names is an
// argument that begins with '-'; an accepted one has its numbers in their ranges, each written in
// the command line as a plain decimal, its file names as given, something to record (or
// --settings, --help or --version), and it reads back the same from the options written out
// again; a second parse of the same arguments gives the same outcome. ParseDecimal agrees with the
// standard library's reading of a decimal on every argument.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "recorder/options.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_record_options: %s: %s\n", what, detail.c_str());
  std::abort();
}

// The value of a plain decimal text at most `max`, as the standard library reads it: digits only
// (no sign, no blank), the whole text, no overflow.
std::optional<uint64_t> ReferenceDecimal(std::string_view text, uint64_t max) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// The parse of `args` (without the program's name).
struct Parse {
  std::optional<recorder::Options> options;
  std::string error;
};
Parse ParseArgs(const std::vector<std::string>& args) {
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  static char program[] = "pelmorix-record";
  argv.push_back(program);
  for (std::string& arg : copies)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  Parse parse;
  parse.options =
      recorder::ParseOptions(static_cast<int>(argv.size() - 1), argv.data(), &parse.error);
  return parse;
}

bool Same(const recorder::Options& a, const recorder::Options& b) {
  return a.configPath == b.configPath && a.seed == b.seed && a.frames == b.frames &&
         a.rawPath == b.rawPath && a.gifPath == b.gifPath && a.pngPath == b.pngPath &&
         a.settings == b.settings && a.help == b.help && a.version == b.version;
}

// Whether `text` is one of the arguments, or the value after the first '=' of one.
bool Given(const std::vector<std::string>& args, std::string_view text) {
  for (const std::string& arg : args) {
    if (arg == text) return true;
    const size_t equals = arg.find('=');
    if (equals != std::string::npos && std::string_view(arg).substr(equals + 1) == text)
      return true;
  }
  return false;
}

// Whether some argument, or the value after the first '=' of one, is a plain decimal of `value`.
bool GivenAsDecimal(const std::vector<std::string>& args, uint64_t value) {
  const uint64_t max = std::numeric_limits<uint64_t>::max();
  for (const std::string& arg : args) {
    const size_t equals = arg.find('=');
    if (ReferenceDecimal(arg, max) == value) return true;
    if (equals != std::string::npos &&
        ReferenceDecimal(std::string_view(arg).substr(equals + 1), max) == value)
      return true;
  }
  return false;
}

void CheckAccepted(const std::vector<std::string>& args, const recorder::Options& options) {
  if (options.frames < 1 || options.frames > recorder::kMaxFrames)
    Fail("frames out of range", std::to_string(options.frames));
  if (options.frames != recorder::kDefaultFrames &&
      !GivenAsDecimal(args, static_cast<uint64_t>(options.frames)))
    Fail("frames not given as a plain decimal", std::to_string(options.frames));
  if (options.seed && !GivenAsDecimal(args, *options.seed))
    Fail("seed not given as a plain decimal", std::to_string(*options.seed));
  for (const std::string* path :
       {&options.configPath, &options.rawPath, &options.gifPath, &options.pngPath}) {
    if (!path->empty() && !Given(args, *path)) Fail("a file name not as given", *path);
  }
  if (!options.help && !options.settings && !options.version) {
    if (options.rawPath.empty() && options.gifPath.empty() && options.pngPath.empty())
      Fail("nothing to record", "");
    int onStandardOutput = 0;
    for (const std::string* path : {&options.rawPath, &options.gifPath, &options.pngPath})
      onStandardOutput += *path == recorder::kStandardOutput;
    if (onStandardOutput > 1) Fail("two recordings on standard output", "");
  }

  // The options written out again read back the same.
  std::vector<std::string> again;
  const auto add = [&](const char* name, const std::string& value) {
    again.push_back(name);
    again.push_back(value);
  };
  if (!options.configPath.empty()) add("--config", options.configPath);
  if (options.seed) add("--seed", std::to_string(*options.seed));
  add("--frames", std::to_string(options.frames));
  if (!options.rawPath.empty()) add("--raw", options.rawPath);
  if (!options.gifPath.empty()) add("--gif", options.gifPath);
  if (!options.pngPath.empty()) add("--png", options.pngPath);
  if (options.settings) again.push_back("--settings");
  if (options.help) again.push_back("--help");
  if (options.version) again.push_back("--version");
  const Parse reread = ParseArgs(again);
  if (!reread.options) Fail("written out again, refused", reread.error);
  if (!Same(*reread.options, options)) Fail("written out again, read back otherwise", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) {
    for (size_t start = 0;;) {
      const size_t end = bytes.find('\0', start);
      args.emplace_back(bytes.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  for (const std::string& arg : args) {
    for (const uint64_t max :
         {std::numeric_limits<uint64_t>::max(), static_cast<uint64_t>(recorder::kMaxFrames)}) {
      if (recorder::ParseDecimal(arg, max) != ReferenceDecimal(arg, max))
        Fail("ParseDecimal differs from the standard library", arg);
    }
  }

  const Parse parse = ParseArgs(args);
  const Parse second = ParseArgs(args);
  if (parse.options.has_value() != second.options.has_value() || parse.error != second.error ||
      (parse.options && !Same(*parse.options, *second.options)))
    Fail("a second parse differs", parse.error);

  if (!parse.options) {
    if (parse.error.empty()) Fail("refused without a reason", "");
    const std::string unknown = "unknown option '";
    if (parse.error.rfind(unknown, 0) == 0) {
      const std::string named =
          parse.error.substr(unknown.size(), parse.error.size() - unknown.size() - 1);
      if (named.empty() || named[0] != '-' || !Given(args, named))
        Fail("an unknown option that is not an option given", parse.error);
    }
    return 0;
  }
  CheckAccepted(args, *parse.options);
  return 0;
}

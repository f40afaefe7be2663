// Fuzz target of the screensaver's command line: any bytes as its arguments, split at NUL bytes.
//
// Checks, for every input: ParseSaverOptions accepts exactly the command lines that a plain
// reading of the rules accepts (each argument an option of one or two dashes, known by name, its
// value after '=' or in the next argument; a window id decimal or 0x hexadecimal, above 0 and
// within 32 bits; a setting's value a sign, then decimal digits up to 2^31 - 1 or $ and
// hexadecimal digits within 32 bits); an accepted line printed again as a command line reads back
// to the same options; every setting given lands in its range once clamped; and a refusal says
// what is wrong in printable text only, whatever bytes it repeats.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "programs/saver_options.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_saver_options: %s\n", what);
  std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A number of `digits` (all of them digits of `base`, at least one) no larger than `max`.
bool FitsIn(std::string_view digits, int base, uint64_t max) {
  if (digits.empty()) return false;
  uint64_t value = 0;
  for (const char c : digits) {
    if (!(base == 16 ? IsHexDigit(c) : IsDigit(c))) return false;
    const uint64_t d =
        IsDigit(c) ? static_cast<uint64_t>(c - '0') : static_cast<uint64_t>((c | 0x20) - 'a' + 10);
    value = value * static_cast<uint64_t>(base) + d;
    if (value > max) return false;
  }
  return true;
}

bool IsWindowId(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string_view digits = hex ? text.substr(2) : text;
  if (!FitsIn(digits, hex ? 16 : 10, UINT32_MAX)) return false;
  return digits.find_first_not_of('0') != std::string_view::npos;  // above 0
}

bool IsSettingValue(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (!text.empty() && text[0] == '$') return FitsIn(text.substr(1), 16, UINT32_MAX);
  return FitsIn(text, 10, INT32_MAX);
}

enum class Kind { kFlag, kWindowId, kConfig, kSetting, kUnknown };

Kind KindOf(std::string_view name) {
  for (const std::string_view flag : {"root", "settings", "help", "h", "version"})
    if (name == flag) return Kind::kFlag;
  if (name == "window-id") return Kind::kWindowId;
  if (name == "config") return Kind::kConfig;
  for (int n = 1; n <= config::kSettingCount; ++n)
    if (config::SettingOptionName(n) == name) return Kind::kSetting;
  return Kind::kUnknown;
}

// The rules read plainly, apart from the parser: whether `args` is a good command line.
bool Acceptable(const std::vector<std::string_view>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    if (name.substr(0, 2) == "--") {
      name.remove_prefix(2);
    } else if (name.size() > 1 && name[0] == '-') {
      name.remove_prefix(1);
    } else {
      return false;
    }
    std::optional<std::string_view> value;
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const Kind kind = KindOf(name);
    if (kind == Kind::kUnknown) return false;
    if (kind == Kind::kFlag) {
      if (value) return false;
      continue;
    }
    if (!value) {
      if (i + 1 == args.size()) return false;
      value = args[++i];
    }
    if (kind == Kind::kWindowId && !IsWindowId(*value)) return false;
    if (kind == Kind::kConfig && value->empty()) return false;
    if (kind == Kind::kSetting && !IsSettingValue(*value)) return false;
  }
  return true;
}

// The options as a command line of their own, in one canonical form.
std::vector<std::string> Printed(const programs::SaverOptions& o) {
  std::vector<std::string> args;
  if (o.root) args.push_back("-root");
  if (o.windowId) args.insert(args.end(), {"--window-id", std::to_string(*o.windowId)});
  if (!o.configPath.empty()) args.push_back("--config=" + o.configPath);
  for (int n = 1; n <= config::kSettingCount; ++n) {
    if (const std::optional<int16_t> v = o.overrides[static_cast<size_t>(n - 1)])
      args.insert(args.end(), {"--" + config::SettingOptionName(n), std::to_string(*v)});
  }
  if (o.settings) args.push_back("--settings");
  if (o.help) args.push_back("-h");
  if (o.version) args.push_back("--version");
  return args;
}

bool Same(const programs::SaverOptions& a, const programs::SaverOptions& b) {
  return a.root == b.root && a.windowId == b.windowId && a.configPath == b.configPath &&
         a.overrides == b.overrides && a.settings == b.settings && a.help == b.help &&
         a.version == b.version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (size_t start = 0; start <= bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (!bytes.empty() && bytes.back() == '\0') args.pop_back();
  if (bytes.empty()) args.clear();

  const programs::SaverCommandLine line = programs::ParseSaverOptions(args);
  if (line.options.has_value() != Acceptable(args))
    Fail(line.options ? "accepted a bad command line" : "refused a good command line");
  if (!line.options) {
    if (line.problem.empty()) Fail("a refusal that says nothing");
    for (const char c : line.problem)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
        Fail("a control byte in the message");
    return 0;
  }
  const programs::SaverOptions& options = *line.options;
  if (!line.problem.empty()) Fail("accepted with a problem");
  if (options.windowId && (*options.windowId == 0 || *options.windowId > UINT32_MAX))
    Fail("a window id of 0 or beyond 32 bits");
  config::Settings settings{};
  config::ApplyOverrides(options.overrides, settings);
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const config::SettingRange& range = config::kSettingRanges[static_cast<size_t>(n - 1)];
    if (options.overrides[static_cast<size_t>(n - 1)] &&
        (settings.Field(n) < range.minimum || settings.Field(n) > range.maximum))
      Fail("a setting outside its range once clamped");
  }

  const std::vector<std::string> printed = Printed(options);
  const programs::SaverCommandLine again =
      programs::ParseSaverOptions(std::vector<std::string_view>(printed.begin(), printed.end()));
  if (!again.options) Fail("the printed command line is refused");
  if (!Same(*again.options, options)) Fail("the printed command line reads otherwise");
  return 0;
}

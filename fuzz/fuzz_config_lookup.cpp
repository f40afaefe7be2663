// Fuzz target of where the programs look for their configuration file: any bytes as
// XDG_CONFIG_HOME, HOME and the program's path (split at NUL bytes; a missing part is a variable
// that is not set), the first byte saying which places exist.
//
// Checks, for every input: the file chosen is the user's own exactly when the user's place exists,
// and else the one beside the program; the user's place is asked about once at most, and only
// when a variable gives one; it is absolute, under an absolute XDG_CONFIG_HOME when there is one,
// else under an absolute HOME's .config, never under a relative variable, and ends in
// pelmorix/pelmorix.cfg; the one beside the program is pelmorix.cfg in the program's directory
// (its path up to its last '/'), the bare name when the path has no '/'.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "config/config_lookup.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_config_lookup: %s\n", what);
  std::abort();
}

// `base` with one '/' after it, as the user's place is made.
std::string Under(std::string base) {
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool userFileExists = (data[0] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::optional<std::string>> parts;  // XDG_CONFIG_HOME, HOME, the program's path
  for (size_t start = 0; parts.size() < 3 && start <= bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    parts.emplace_back(std::string(bytes.substr(start, end - start)));
    start = end + 1;
  }
  while (parts.size() < 3)
    parts.emplace_back();
  // The data's bits also leave a variable unset, so that unset and empty both come up.
  if ((data[0] & 2) != 0) parts[0].reset();
  if ((data[0] & 4) != 0) parts[1].reset();
  const char* xdg = parts[0] ? parts[0]->c_str() : nullptr;
  const char* home = parts[1] ? parts[1]->c_str() : nullptr;
  const std::string program = parts[2].value_or("");

  int asked = 0;
  std::string askedAbout;
  const auto exists = [&](const std::string& path) {
    ++asked;
    askedAbout = path;
    return userFileExists;
  };
  const std::string chosen = config::LookUpConfigPath(xdg, home, program, exists);
  const std::string user = config::UserConfigPath(xdg, home);

  // The user's place, read plainly.
  std::string expectedUser;
  if (xdg != nullptr && xdg[0] == '/') {
    expectedUser = Under(xdg) + "pelmorix/pelmorix.cfg";
  } else if (home != nullptr && home[0] == '/') {
    expectedUser = Under(Under(home) + ".config") + "pelmorix/pelmorix.cfg";
  }
  if (user != expectedUser) Fail("the user's place is not where the variables say");
  if (!user.empty() && (user[0] != '/' || !user.ends_with("/pelmorix/pelmorix.cfg")))
    Fail("the user's place is not an absolute path to pelmorix/pelmorix.cfg");
  if (asked > 1) Fail("a place asked about more than once");
  if (user.empty() != (asked == 0)) Fail("the user's place asked about wrongly");
  if (asked == 1 && askedAbout != user) Fail("another place than the user's asked about");

  const size_t slash = program.rfind('/');
  const std::string beside =
      (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + "pelmorix.cfg";
  if (config::ConfigFilePath(program) != beside) Fail("the file beside the program is elsewhere");
  const std::string expected = !user.empty() && userFileExists ? user : beside;
  if (chosen != expected) Fail("the lookup chose another file");
  if (!chosen.ends_with("pelmorix.cfg") || (chosen != beside && !chosen.starts_with('/')))
    Fail("a chosen file that is no pelmorix.cfg of the rules");
  return 0;
}

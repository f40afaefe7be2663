// Fuzz target of where the screensaver draws: any bytes as XSCREENSAVER_WINDOW, with each of the
// command lines that bear on it (none, -root, -window-id, both).
//
// Checks, for every input: a given -window-id wins whatever the variable holds; otherwise a set
// variable names the window when it holds a window id and is refused otherwise, with a message
// in printable text only (an escape sequence in the variable never reaches the terminal); an
// empty variable counts as not set, and then -root draws into the root window and no option into
// a window of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "programs/saver_options.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_xscreensaver_window: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An environment variable ends at its first NUL byte.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string variable(bytes.substr(0, bytes.find('\0')));
  const std::optional<unsigned long> named = programs::ParseWindowId(variable);
  for (int lineKind = 0; lineKind < 4; ++lineKind) {
    programs::SaverOptions options;
    options.root = (lineKind & 1) != 0;
    if ((lineKind & 2) != 0) options.windowId = 0x200C9C;
    for (const char* value : {variable.c_str(), static_cast<const char*>(nullptr)}) {
      std::string problem = "left over";
      const programs::DrawTarget target = programs::ChooseTarget(options, value, problem);
      const bool set = value != nullptr && value[0] != '\0';
      if (options.windowId) {
        if (target.kind != programs::DrawTarget::kGivenWindow ||
            target.windowId != *options.windowId)
          Fail("-window-id did not win");
        if (!problem.empty()) Fail("a problem beside a given window id");
      } else if (set) {
        if (named) {
          if (target.kind != programs::DrawTarget::kGivenWindow || target.windowId != *named)
            Fail("the variable's window is not drawn into");
          if (!problem.empty()) Fail("a problem with a good variable");
        } else {
          if (problem.empty()) Fail("a variable without a window id is taken");
          for (const char c : problem)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
              Fail("a control byte in the message");
        }
      } else {
        const programs::DrawTarget::Kind expected =
            options.root ? programs::DrawTarget::kRootWindow : programs::DrawTarget::kOwnWindow;
        if (target.kind != expected) Fail("-root or no option drew elsewhere");
        if (!problem.empty()) Fail("a problem without a variable");
      }
      if (target.kind == programs::DrawTarget::kGivenWindow &&
          (target.windowId == 0 || target.windowId > UINT32_MAX))
        Fail("a window id of 0 or beyond 32 bits");
    }
  }
  return 0;
}

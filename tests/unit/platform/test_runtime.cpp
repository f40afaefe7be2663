// The run-time error report: its text, and the program's end with its code.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/runtime.h"

namespace {

// The exit code with which `f` ended the program; -1 when it returned.
template <typename F>
int ExitCodeOf(F f) {
  try {
    f();
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

TEST(RuntimeReport, RuntimeErrorTextHasThreeDigitsAndTwoFourDigitHexPlaces) {
  EXPECT_EQ(platform::RuntimeErrorText(106, {0x0001, 0x002A}), "Runtime error 106 at 0001:002A.");
  EXPECT_EQ(platform::RuntimeErrorText(2, {0xABCD, 0xFFFF}), "Runtime error 002 at ABCD:FFFF.");
  EXPECT_EQ(platform::RuntimeErrorText(28, {0, 0}), "Runtime error 028 at 0000:0000.");
}

TEST(RuntimeReport, RuntimeErrorWritesTheReportLineAndEndsWithItsCode) {
  std::string console;
  platform::CaptureConsole(&console);
  const int code = ExitCodeOf([] { platform::RuntimeError(106, {0x0001, 0x0BAD}); });
  platform::CaptureConsole(nullptr);
  EXPECT_EQ(code, 106);
  EXPECT_EQ(console, "Runtime error 106 at 0001:0BAD.\n");
}

}  // namespace

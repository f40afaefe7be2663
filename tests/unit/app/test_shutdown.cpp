// Shutdown: the banner, in light cyan on a terminal and plain otherwise.
#include <gtest/gtest.h>

#include <string>

#include "app/shutdown.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

TEST(Shutdown, BannerInLightCyanOnATerminalAndPlainOtherwise) {
  const std::string banner = std::string(app::kBanner);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  ASSERT_EQ(banner.rfind("Pelmorix v1.3 ", 0), 0u);
  struct Case {
    bool terminal;
    std::string expected;
  };
  // On a terminal the screen is cleared, the cursor homed and light cyan set; the colour is reset
  // only after the blank line.
  for (const Case& c : {Case{false, banner + "\n\n"},
                        Case{true, "\x1b[2J\x1b[H\x1b[96m" + banner + "\n\n\x1b[0m"}}) {
    // ShutDown leaves no active display, so each case sets graphics up afresh.
    platform::ResetGraphics();
    platform::RegisterBuiltinDriver();
    platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
    std::string console;
    platform::CaptureConsole(&console, c.terminal);
    EXPECT_EQ(app::ShutDown(), 0);
    // Detached before `console`, local to this pass, is destroyed.
    platform::CaptureConsole(nullptr);
    EXPECT_EQ(platform::ActiveDisplay(), nullptr);
    EXPECT_EQ(console, c.expected) << c.terminal;
  }
}

}  // namespace

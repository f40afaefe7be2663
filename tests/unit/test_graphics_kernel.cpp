// The graphics kernel's contract: registering the driver, opening, the error code, closing; and
// the console's text at shutdown.
#include <gtest/gtest.h>

#include <string>

#include "app/shutdown.h"
#include "app/startup.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

// The graphics state is shared by the whole process, so each test starts and ends with a reset,
// and none inherits an open screen, a driver or a pending error code.
class Kernel : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseDisplay(nullptr);
    platform::ResetGraphics();
  }
  void TearDown() override { platform::ResetGraphics(); }
};

TEST_F(Kernel, RegisterOpenReadTheErrorOnceAndClose) {
  EXPECT_GE(platform::RegisterBuiltinDriver(), 0);
  EXPECT_EQ(platform::GraphResult(), 0);
  platform::PutPixel(5, 5, 9);  // left over from before the screen was opened
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  EXPECT_EQ(platform::GraphResult(), platform::kGrOk);
  EXPECT_TRUE(platform::GraphicsOpen());
  // Open: cleared, drawing in white, solid white fill.
  EXPECT_EQ(platform::TheScreen().pixels[5][5], 0);
  platform::Line(0, 0, 3, 0);
  platform::FillEllipse(100, 100, 2, 2);
  // Pixels are indexed row first, so [0][3] is x 3, y 0: the line includes its end point.
  EXPECT_EQ(platform::TheScreen().pixels[0][3], 15);
  EXPECT_EQ(platform::TheScreen().pixels[100][100], 15);

  // Registering while the screen is open fails with -11, which reads once and then 0.
  EXPECT_EQ(platform::RegisterBuiltinDriver(), platform::kGrError);
  // Reading the code also clears it, which is why the second read gives 0.
  EXPECT_EQ(platform::GraphResult(), platform::kGrError);
  EXPECT_EQ(platform::GraphResult(), 0);
  EXPECT_EQ(platform::GraphErrorText(platform::kGrError), "Graphics error");

  platform::CloseGraph();
  EXPECT_FALSE(platform::GraphicsOpen());
  EXPECT_GE(platform::RegisterBuiltinDriver(), 0);  // closed again: registering works
}

TEST_F(Kernel, ADriverThatIsNotAcceptableGivesMinusFour) {
  const platform::DisplayDriver broken = {"EGAVGA", 0x12345678u, platform::kDriverVga};
  EXPECT_EQ(platform::RegisterDriver(broken), platform::kGrInvalidDriver);
  EXPECT_EQ(platform::GraphResult(), platform::kGrInvalidDriver);
  EXPECT_EQ(platform::GraphResult(), 0);
  EXPECT_EQ(platform::GraphErrorText(platform::kGrInvalidDriver), "Invalid device driver file ()");
}

TEST_F(Kernel, OpeningWithoutADriverOrInAnotherModeFails) {
  // No driver has been registered since SetUp's reset, so this open fails even with the right
  // mode.
  platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
  EXPECT_LT(platform::GraphResult(), 0);
  EXPECT_FALSE(platform::GraphicsOpen());
  platform::RegisterBuiltinDriver();
  // With the driver now registered, the mode number is the one thing left to refuse.
  platform::InitGraph(platform::kDriverVga, 1, "");
  EXPECT_LT(platform::GraphResult(), 0);
  EXPECT_FALSE(platform::GraphicsOpen());
}

// A display that is never there, as when the program runs with no graphics display.
class NoDisplay final : public platform::Display {
 public:
  // Refusing here is what makes opening the graphics fail; the other methods have nothing to do.
  bool Open(platform::Screen&) override { return false; }
  void Close() override {}
  void Pump() override {}
  void Present() override {}
  void FrameDone() override {}
};

TEST_F(Kernel, NoScreenIsAFailureWithItsMessageAndExitCodeOne) {
  NoDisplay none;
  platform::UseDisplay(&none);
  std::string console;
  platform::CaptureConsole(&console);
  // Stays -1 if StartUp returns without throwing ProgramEnd, so that case fails the check for 1
  // below.
  int exitCode = -1;
  try {
    // The configuration path does not exist either, yet the exact comparison below allows no text
    // besides the display message.
    app::StartUp({"/nonexistent/pelmorix.cfg", 1});
  } catch (const platform::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  // The capture and the display both point at locals of this test, so they are detached before
  // those go out of scope and before TearDown resets the graphics.
  platform::CaptureConsole(nullptr);
  platform::UseDisplay(nullptr);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(console, "You must have a VGA to run this program\n");
}

TEST(Shutdown, BannerInLightCyanOnATerminalAndPlainOtherwise) {
  const std::string banner = std::string(app::kBanner);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(banner.rfind("Pelmorix v1.3 ", 0), 0u);
  struct Case {
    bool terminal;
    std::string expected;
  };
  // On a terminal the text is framed by escape sequences: clear the screen, cursor to the top
  // left, bright cyan, and after the banner a reset of the colour.
  for (const Case& c : {Case{false, banner + "\n\n"},
                        Case{true, "\x1b[2J\x1b[H\x1b[96m" + banner + "\n\n\x1b[0m"}}) {
    // This test has no fixture, so each round resets the graphics itself, then registers and opens
    // again for ShutDown to close.
    platform::ResetGraphics();
    platform::RegisterBuiltinDriver();
    platform::InitGraph(platform::kDriverVga, platform::kModeVgaHi, "");
    std::string console;
    platform::CaptureConsole(&console, c.terminal);
    EXPECT_EQ(app::ShutDown(), 0);
    platform::CaptureConsole(nullptr);
    EXPECT_FALSE(platform::GraphicsOpen());
    EXPECT_EQ(console, c.expected) << c.terminal;
  }
}

}  // namespace

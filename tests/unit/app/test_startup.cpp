// Start-up's failures that concern the screen.
#include <gtest/gtest.h>

#include <string>

#include "app/run_setup.h"
#include "app/startup.h"
#include "platform/display.h"
#include "platform/runtime.h"

namespace {

// A display that is never there, as when the program runs with no graphics display.
class NoDisplay final : public platform::Display {
 public:
  bool Open(platform::Screen&) override { return false; }
  void Close() override {}
  void Pump() override {}
  void Present() override {}
};

TEST(StartUp, NoScreenIsAFailureWithItsMessageAndExitCodeOne) {
  NoDisplay none;
  std::string console;
  app::RunSetup run({&none, nullptr, nullptr, &console});
  int exitCode = -1;
  try {
    app::StartUp({"/nonexistent/pelmorix.cfg", 1});
  } catch (const platform::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(console, "You must have a VGA to run this program\n");
}

}  // namespace

// The Windows screensaver's command line, as Windows gives it to a .scr: full screen, the
// preview's window, the settings dialog with or without its owner, and what is refused.
#include "programs/windows/scr_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace programs {
namespace {

struct ArgumentCase {
  std::vector<std::string_view> args;
  ScrCommand::Mode mode;
  uintptr_t window;
};

TEST(ScrArguments, TheContractsForms) {
  const ArgumentCase cases[] = {
      {{}, ScrCommand::kConfigure, 0},  // Explorer's Configure
      {{"/s"}, ScrCommand::kFullScreen, 0},
      {{"/S"}, ScrCommand::kFullScreen, 0},  // Explorer's Test
      {{"-s"}, ScrCommand::kFullScreen, 0},
      {{"/p", "1234"}, ScrCommand::kPreview, 1234},
      {{"/P", "65616"}, ScrCommand::kPreview, 65616},
      {{"/p:1234"}, ScrCommand::kPreview, 1234},
      {{"/c"}, ScrCommand::kConfigure, 0},
      {{"/c:4321"}, ScrCommand::kConfigure, 4321},  // the Screen Saver Settings dialog's Settings
      {{"/C", "4321"}, ScrCommand::kConfigure, 4321},
  };
  for (const ArgumentCase& c : cases) {
    const ScrCommand command = ParseScrArguments(c.args);
    std::string line;
    for (const std::string_view arg : c.args) {
      line += arg;
      line += ' ';
    }
    EXPECT_EQ(command.mode, c.mode) << line << command.problem;
    EXPECT_EQ(command.window, c.window) << line;
  }
}

TEST(ScrArguments, RefusedWithWhatIsWrong) {
  const std::vector<std::vector<std::string_view>> refused = {
      {"/p"},
      {"/p", "0"},
      {"/p", "12ab"},
      {"/p:"},
      {"/p", "-5"},
      {"/s", "extra"},
      {"/sx"},
      {"/x"},
      {"s"},
      {"/c:abc"},
      {"/p:12", "34"},
      {"/"},
      {""},
      {"/p", "99999999999999999999999"},
  };
  for (const auto& args : refused) {
    const ScrCommand command = ParseScrArguments(args);
    std::string line;
    for (const std::string_view arg : args) {
      line += '\'';
      line += arg;
      line += "' ";
    }
    EXPECT_EQ(command.mode, ScrCommand::kBad) << line;
    EXPECT_FALSE(command.problem.empty()) << line;
  }
}

}  // namespace
}  // namespace programs

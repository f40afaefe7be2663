// The Windows recorder's names of a named pipe, the FIFO of Windows (platform/write_file.h): the
// pipes' namespace as CreateFileW takes it, in either kind of slash and any case, with a name.
#include "platform/write_file.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(WindowsWriteFile, NamedPipesAreTheFifos) {
  struct Case {
    const char* path;
    bool fifo;
  };
  for (const Case& c : {
           Case{R"(\\.\pipe\pelmorix)", true},
           Case{R"(//./pipe/pelmorix)", true},
           Case{R"(\\.\PIPE\Pelmorix)", true},
           Case{R"(\/.\pipe/x)", true},
           Case{R"(\\.\pipe\)", false},  // the namespace itself, no pipe
           Case{R"(\\.\pipes\x)", false},
           Case{R"(\\.\pipex)", false},
           Case{R"(C:\pipe\x)", false},
           Case{R"(pipe\x)", false},
           Case{"", false},
       }) {
    EXPECT_EQ(IsFifo(c.path), c.fifo) << c.path;
  }
  EXPECT_EQ(std::string(FifoName()), "named pipe");
}

}  // namespace
}  // namespace platform

// The session bus address settled before SDL starts: the address that is set, the user's bus at
// its usual place, or one that reaches no bus, so that libdbus never autolaunches one.
#include "platform/sdl/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/temp_config.h"

namespace platform {
namespace {

constexpr const char* kNoBus = "unix:path=/dev/null";

// A listening-capable Unix socket bound at `path`; the descriptor, closed by the caller.
int BindSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  return fd;
}

TEST(SessionBus, TheSetAddressTheUsersBusOrNoBusNeverAnAutolaunch) {
  test_support::TempConfig withBus, withoutBus, withFile;
  const int fd = BindSocket(withBus.dir() + "/bus");
  std::ofstream(withFile.dir() + "/bus") << "not a socket";
  const std::string busDir = withBus.dir();
  struct Case {
    const char* set;
    const char* runtimeDir;
    std::string expected;
  };
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", busDir.c_str(), ""},
      {"unix:path=/run/user/1000/bus", nullptr, ""},
      {nullptr, busDir.c_str(), "unix:path=" + busDir + "/bus"},
      {"", busDir.c_str(), "unix:path=" + busDir + "/bus"},
      {nullptr, withoutBus.dir().c_str(), kNoBus},
      {nullptr, withFile.dir().c_str(), kNoBus},
      {nullptr, nullptr, kNoBus},
      {nullptr, "", kNoBus},
      {nullptr, "relative/dir", kNoBus},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SessionBusAddress(c.set, c.runtimeDir), c.expected)
        << (c.set ? c.set : "(unset)") << ", " << (c.runtimeDir ? c.runtimeDir : "(unset)");
  }
  close(fd);
}

}  // namespace
}  // namespace platform

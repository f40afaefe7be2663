#include "platform/sdl/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// A character device, never a socket: connecting to it fails at once, and no one can put a
// bus there.
constexpr const char* kNoBus = "unix:path=/dev/null";

}  // namespace

std::string SessionBusAddress(const char* set, const char* runtimeDir) {
  if (set != nullptr && *set != '\0') return {};
  if (runtimeDir != nullptr && *runtimeDir == '/') {
    const std::string socket = std::string(runtimeDir) + "/bus";
    struct stat info {};
    // The user's own bus, as libdbus itself would take it.
    if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == geteuid()) {
      return "unix:path=" + socket;
    }
  }
  return kNoBus;
}

void SettleSessionBus() {
  const std::string address =
      SessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
  if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace platform

// The D-Bus session address that SDL's D-Bus client is to use, settled before SDL starts.
//
// SDL asks libdbus for the session bus, to hold off the screensaver while the window shows and for
// input methods. When no address is set and no bus listens where the user's bus lives, libdbus
// would autolaunch one: fork, and run `dbus-launch` from each directory of PATH in turn, which may
// leave a bus daemon behind. The show starts no program, so SdlDisplay::Open calls
// SettleSessionBus first. Only this process's environment for its own libraries changes: the
// show still takes no settings from the environment.
#pragma once

#include <string>

namespace platform {

// The session bus address for the environment `set` (the value of DBUS_SESSION_BUS_ADDRESS, or
// nullptr) and `runtimeDir` (XDG_RUNTIME_DIR, or nullptr): empty to leave a set address alone;
// the user's bus at RUNTIME/bus when a socket is there (where libdbus looks itself before it
// autolaunches); else an address that reaches no bus and starts nothing.
std::string SessionBusAddress(const char* set, const char* runtimeDir);

// Sets DBUS_SESSION_BUS_ADDRESS by SessionBusAddress for this process.
void SettleSessionBus();

}  // namespace platform

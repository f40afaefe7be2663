// What the console writes on: whether it is a terminal, and how that terminal echoes keys. The
// operating system's part of the console (console.cpp), one file for each system
// (posix/terminal_device.cpp, win32/system/terminal_device.cpp).
#pragma once

namespace platform {

// True when `fd` (1 standard output, 2 standard error) is a terminal that takes the console's
// escape sequences for colours and clearing.
bool IsTerminalDevice(int fd);

// True when the terminal on `fd` echoes control keys as ^X (ECHO and ECHOCTL), so that it has
// shown a typed Ctrl-C already.
bool DeviceEchoesControlKeys(int fd);

}  // namespace platform

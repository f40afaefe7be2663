// The console's terminal on POSIX systems (isatty, termios).
#include "platform/terminal_device.h"

#include <termios.h>
#include <unistd.h>

namespace platform {

bool IsTerminalDevice(int fd) {
  return isatty(fd) == 1;
}

bool DeviceEchoesControlKeys(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return false;
  return (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ECHOCTL) != 0;
}

}  // namespace platform

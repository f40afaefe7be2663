#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// The window guarded, and whether an X error has named it: set by the error handler, which runs
// inside whichever Xlib call received the error.
unsigned long guardedWindow = 0;
bool guardedWindowFailed = false;

int OnXError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && guardedWindow != 0 &&
      error->resourceid == guardedWindow)
    guardedWindowFailed = true;
  return 0;
}

// Xlib ends the program when this returns, and the connection can no longer be used to close
// anything, so it ends the program itself, with its own line and code.
int OnXServerLost(Display*) {
  WriteLastLine(ProgramName() + ": lost the connection to the X server");
  _exit(kExitDisplayLost);
}

}  // namespace

void GuardXErrors() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXServerLost);
}

void GuardWindow(unsigned long window) {
  guardedWindow = window;
  guardedWindowFailed = false;
}

bool GuardedWindowFailed() {
  return guardedWindowFailed;
}

}  // namespace platform

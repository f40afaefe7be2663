#include "platform/sdl/x11_window_watch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The window watched, and whether an X error has named it: set by the error handler, which runs
// inside whichever Xlib call received the error.
unsigned long guardedWindow = 0;
bool guardedWindowFailed = false;

int OnXError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && guardedWindow != 0 &&
      error->resourceid == guardedWindow)
    guardedWindowFailed = true;
  return 0;
}

// Xlib ends the program when this returns, so it ends the program itself, with its own code.
int OnXServerLost(Display*) {
  char text[160];
  const int n = std::snprintf(text, sizeof text, "%s: lost the connection to the X server\n",
                              program_invocation_short_name);
  if (n > 0) {
    const ssize_t written = write(STDERR_FILENO, text, static_cast<size_t>(n));
    (void)written;
  }
  _exit(kExitDisplayLost);
}

}  // namespace

void GuardXErrors() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXServerLost);
}

X11WindowWatch::~X11WindowWatch() {
  Close();
}

std::string X11WindowWatch::Open(unsigned long windowId) {
  Close();
  GuardXErrors();
  const char* name = XDisplayName(nullptr);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return std::string("cannot open the display '") + name + "'";
  window_ = windowId != 0 ? windowId : DefaultRootWindow(display_);
  guardedWindow = window_;
  guardedWindowFailed = false;
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display_, window_, &attributes);
  XSync(display_, False);
  if (found == 0 || guardedWindowFailed) {
    char text[96];
    std::snprintf(text, sizeof text, "there is no window 0x%lx on the display '%s'", windowId,
                  name);
    Close();
    return text;
  }
  // An input-only window has no pixels: whatever is drawn into it is lost, without an error.
  if (attributes.c_class == InputOnly) {
    char text[96];
    std::snprintf(text, sizeof text, "cannot draw into the window 0x%lx: it is an InputOnly window",
                  windowId);
    Close();
    return text;
  }
  width_ = attributes.width;
  height_ = attributes.height;
  XSelectInput(display_, window_, StructureNotifyMask | ExposureMask);
  XSync(display_, False);
  if (guardedWindowFailed) {
    Close();
    return "the window is gone";
  }
  return {};
}

void X11WindowWatch::Close() {
  if (display_ == nullptr) return;
  XCloseDisplay(display_);
  display_ = nullptr;
}

X11WindowWatch::Changes X11WindowWatch::Poll() {
  Changes changes;
  if (display_ == nullptr) return changes;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.xany.window != window_) continue;
    switch (event.type) {
      case ConfigureNotify:
        if (event.xconfigure.width != width_ || event.xconfigure.height != height_) {
          width_ = event.xconfigure.width;
          height_ = event.xconfigure.height;
          changes.resized = true;
        }
        break;
      case Expose:
        changes.exposed = true;
        break;
      case DestroyNotify:
        changes.gone = true;
        break;
      default:
        break;
    }
  }
  changes.gone = changes.gone || guardedWindowFailed;
  return changes;
}

}  // namespace platform

/*
 * Opens an X connection of its own, checks that the window can be drawn in, and turns its later
 * events into flags. Open leaves display_ set only when the watch has started; Exists and Poll
 * take a null display_ as nothing watched. X errors that name the window are kept by the guard,
 * which is asked after the requests that may raise them.
 */
#include "platform/sdl/x11_window_watch.h"

#include <X11/Xlib.h>

#include <cstdio>

#include "platform/sdl/descriptor_shortage.h"
#include "platform/sdl/x11_errors.h"

namespace platform {

X11WindowWatch::~X11WindowWatch() {
  Close();
}

X11WindowWatch::Opening X11WindowWatch::Open(unsigned long windowId) {
  Close();
  // Comes before any request: Xlib's default handler ends the program on an error such as an
  // unknown window id.
  GuardXErrors();
  const char* name = XDisplayName(nullptr);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const std::string shortage = DescriptorShortage();
    return {shortage.empty() ? std::string("cannot open the display '") + name + "'" : shortage};
  }
  window_ = windowId != 0 ? windowId : DefaultRootWindow(display_);
  GuardWindow(window_);
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display_, window_, &attributes);
  XSync(display_, False);
  if (found == 0 || GuardedWindowFailed()) {
    char text[96];
    std::snprintf(text, sizeof text, "there is no window 0x%lx on the display '%s'", windowId,
                  name);
    Close();
    return {text};
  }
  // An input-only window has no pixels: whatever is drawn into it is lost, without an error.
  if (attributes.c_class == InputOnly) {
    char text[96];
    std::snprintf(text, sizeof text, "cannot draw into the window 0x%lx: it is an InputOnly window",
                  windowId);
    Close();
    return {text};
  }
  width_ = attributes.width;
  height_ = attributes.height;
  XSelectInput(display_, window_, StructureNotifyMask | ExposureMask);
  // XSelectInput has no reply, so only this round trip brings back the error of a window destroyed
  // since its attributes were read.
  XSync(display_, False);
  if (GuardedWindowFailed()) {
    Close();
    return {"the window is gone", true};
  }
  return {};
}

void X11WindowWatch::Close() {
  if (display_ == nullptr) return;
  GuardWindow(0);
  XCloseDisplay(display_);
  display_ = nullptr;
}

bool X11WindowWatch::Exists() {
  if (display_ == nullptr) return false;
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display_, window_, &attributes);
  return found != 0 && !GuardedWindowFailed();
}

X11WindowWatch::Changes X11WindowWatch::Poll() {
  Changes changes;
  if (display_ == nullptr) return changes;
  // XPending does not block, and XNextEvent is called only with an event queued, so Poll never
  // waits.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.xany.window != window_) continue;
    switch (event.type) {
      case ConfigureNotify:
        // Moves send ConfigureNotify too: at 640 x 480 a move changes nothing here, while 800 x
        // 480 sets resized and becomes the size compared next.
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
  changes.gone = changes.gone || GuardedWindowFailed();
  return changes;
}

}  // namespace platform

// Watching an X window that another program owns, and keeping X's failures from ending the
// program inside Xlib. Used by the window backend (sdl_display.cpp) when it draws into a given
// window or the root window.
//
// SDL draws into such a window but neither follows its size nor notices its end, and Xlib's own
// handlers end the program on the first error about a window that is gone, and when the server
// goes away. X11WindowWatch selects the window's structure and exposure events on a connection of
// its own and reports what happened to the window; GuardXErrors replaces Xlib's handlers for
// every connection of the program: an error about the watched window is kept for the watch to
// report, other errors are passed over, and the loss of the server ends the program with a
// message on standard error and kExitDisplayLost.
//
// It only listens: it changes neither the window nor what other clients receive from it.
#pragma once

#include <string>

struct _XDisplay;  // Xlib's Display; Xlib itself stays in the .cpp file

namespace platform {

// The exit code when the window drawn in, or the X server, is gone.
inline constexpr int kExitDisplayLost = 3;

// Installs the handlers described above; idempotent.
void GuardXErrors();

class X11WindowWatch {
 public:
  X11WindowWatch() = default;
  ~X11WindowWatch();
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  // Connects to the display and starts watching `windowId`, or the root window of the default
  // screen when it is 0. Empty on success, else what is wrong, in a few words: no display, no
  // such window, or one that cannot be drawn in (an InputOnly window).
  std::string Open(unsigned long windowId);
  void Close();
  // The window watched (the root window's id when 0 was asked for).
  unsigned long WindowId() const { return window_; }

  struct Changes {
    bool resized = false;  // its size differs from the last one reported
    bool exposed = false;  // part of it must be drawn again
    bool gone = false;     // it was destroyed, or the server reported it missing
  };
  // What happened since the last call; never waits.
  Changes Poll();

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace platform

// Watching an X window: the window the program draws in, its own or one that another program
// owns. Used by the window backend (sdl_display.cpp).
//
// SDL draws into another program's window but neither follows its size nor notices its end, and
// it does not notice the end of its own window either when another client destroys it.
// X11WindowWatch selects the window's structure and exposure events on a connection of its own
// and reports what happened to the window; the errors that name the window count as its end
// (x11_errors.h, whose handlers it installs).
//
// It only listens: it changes neither the window nor what other clients receive from it.
#pragma once

#include <string>

struct _XDisplay;  // Xlib's Display; Xlib itself stays in the .cpp file

namespace platform {

class X11WindowWatch {
 public:
  X11WindowWatch() = default;
  ~X11WindowWatch();
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  struct Opening {
    std::string problem;  // empty when the watch has started
    bool gone = false;    // the window was there, and went while the watch started
  };
  // Connects to the display and starts watching `windowId`, or the root window of the default
  // screen when it is 0. The problem, in a few words: no display, no such window, or one that
  // cannot be drawn in (an InputOnly window).
  Opening Open(unsigned long windowId);
  void Close();
  // The window watched (the root window's id when 0 was asked for).
  unsigned long WindowId() const { return window_; }
  // Whether the window is still there, asked of the server now: what another connection read
  // from it a moment ago holds only if it is.
  bool Exists();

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

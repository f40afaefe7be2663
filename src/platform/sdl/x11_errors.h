// X's failures as the program's own ends, never Xlib's: used by the window backend
// (sdl_display.cpp) and the watch on the window drawn in (x11_window_watch.h).
//
// Xlib's own handlers write their report and end the program with exit code 1 on the first error
// about a window that is gone, and when the connection to the server is lost. GuardXErrors
// replaces them for every connection of the program: an error about the window watched is kept,
// for the watch to report as the window's end; other errors are passed over (SDL's drawing into
// a window that has just gone, say); and the loss of the server ends the program at once with the
// line "<program>: lost the connection to the X server" on the console and kExitDisplayLost.
#pragma once

namespace platform {

// The exit code when the window drawn in, or the X server, is gone.
inline constexpr int kExitDisplayLost = 3;

// Installs the handlers described above; idempotent. Called before SDL's video starts, whose X11
// driver passes errors on to the handler it found and puts that back when it ends.
void GuardXErrors();

// From now on an X error that names `window` (BadWindow, BadDrawable) marks it as failed; 0 stops.
void GuardWindow(unsigned long window);
// Whether an X error has named the window given to GuardWindow since then.
bool GuardedWindowFailed();

}  // namespace platform

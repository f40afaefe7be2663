// Whether a lack of file descriptors is why the display could not be reached.
//
// A connection to the display takes a descriptor, and SDL's video a few more (a second
// connection, the session bus); when the process may open no more, Xlib and SDL only say that
// the display could not be opened. Used by the window backend (sdl_display.cpp) and the watch on
// a given window (x11_window_watch.cpp) after such a failure, so that the message names the real
// cause instead of telling the user to set DISPLAY.
#pragma once

#include <string>

namespace platform {

// After a failure to reach the display: when fewer descriptors are free than a display takes,
// what stands in the way ("too few file descriptors are free to reach the display: ...", with the
// limit of open files); else empty.
std::string DescriptorShortage();

}  // namespace platform

// The X window behind an SDL window, for the watch on it (x11_window_watch.h). Apart from
// sdl_display.cpp, whose names Xlib's headers, which SDL's window information brings in, would
// meet.
#pragma once

struct SDL_Window;

namespace platform {

// The X window of `window`; 0 when SDL shows it through another window system (Wayland).
unsigned long XWindowOf(SDL_Window* window);

}  // namespace platform

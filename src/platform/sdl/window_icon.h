// The window's icon: the show's own pixels, the burst that the application icons show
// (packaging/icon/), at the square's own size. On X11 SDL puts it on the window as _NET_WM_ICON,
// for the window manager's title bar and task bar. Wayland has no icon of a window: there the
// dock takes the icon of the desktop entry named by the window's app id (kWindowClass).
#pragma once

#include <string_view>

struct SDL_Window;

namespace platform {

// The class (X11's WM_CLASS) and app id (Wayland's) of the window: the name of the desktop
// entry, pelmorix.desktop, which names it again as its StartupWMClass, so that a dock shows the
// window under that entry's icon.
inline constexpr const char* kWindowClass = "pelmorix";

// The icon's pixels (window_icon_pixels.cpp, written by make_icon): kWindowIconSide rows of as
// many hexadecimal digits, each a palette index, each row ended by a line feed; a line feed
// before the first.
extern const int kWindowIconSide;
extern const std::string_view kWindowIconPixels;

// Gives `window` the icon.
void SetWindowIcon(SDL_Window* window);

}  // namespace platform

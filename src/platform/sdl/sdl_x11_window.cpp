/*
 * Looks up a window's native X11 handle through SDL.
 */
#include "platform/sdl/sdl_x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

unsigned long XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace platform

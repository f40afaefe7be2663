/*
 * Decodes the icon's hexadecimal text into a temporary 32-bit surface, colouring each digit
 * through the palette, and hands it to SDL.
 */
#include "platform/sdl/window_icon.h"

#include <SDL.h>

#include <cstdint>

#include "platform/palette.h"

namespace platform {

void SetWindowIcon(SDL_Window* window) {
  const int side = kWindowIconSide;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // a window without its icon is still the show's
  int at = 0;
  for (const char digit : kWindowIconPixels) {
    if (digit == '\n') continue;
    const int index = digit <= '9' ? digit - '0' : digit - 'a' + 10;
    const Rgb& c = kPalette[static_cast<size_t>(index) % kPalette.size()];
    // Rows lie pitch bytes apart, padding included; were side 32, at = 70 would land in row 2,
    // column 6.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) +
                                            static_cast<ptrdiff_t>(at / side) * icon->pitch);
    row[at % side] = SDL_MapRGBA(icon->format, c.r, c.g, c.b, 0xFF);
    // Digits beyond the square would write past the surface.
    if (++at == side * side) break;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL has made its own copy by now.
  SDL_FreeSurface(icon);
}

}  // namespace platform

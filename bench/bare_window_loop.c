/* The live show's floor: a bare SDL window of the size the show's window opens at (the largest
 * whole multiple of 640 x 480 that fits the desktop), which 50 times a second changes one small
 * square (8 x 8 screen pixels) of its surface, sends that rectangle alone and takes its events.
 * bench_busy_window.sh runs it in turns with the show; SIGINT or the window's close ends it. */
#include <SDL.h>
#include <time.h>

int main(void) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable;
  int scale = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = SDL_min(usable.w / 640, usable.h / 480);
    if (scale < 1) scale = 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640 * scale, 480 * scale, 0);
  SDL_Surface* surface = window != NULL ? SDL_GetWindowSurface(window) : NULL;
  if (surface == NULL) return 1;
  struct timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (unsigned frame = 0;; ++frame) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    const SDL_Rect square = {(int)(frame * 37 % 632) * scale, (int)(frame * 23 % 472) * scale,
                             8 * scale, 8 * scale};
    SDL_FillRect(surface, &square,
                 SDL_MapRGB(surface->format, 0x55, frame & 1 ? 0xFF : 0x55, 0xFF));
    SDL_UpdateWindowSurfaceRects(window, &square, 1);
    next.tv_nsec += 20 * 1000 * 1000;
    if (next.tv_nsec >= 1000 * 1000 * 1000) {
      next.tv_nsec -= 1000 * 1000 * 1000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
  }
}

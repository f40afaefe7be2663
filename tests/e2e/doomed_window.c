/* doomed_window WIDTH HEIGHT DELAY_MS: makes a window as saver_window does, writes its id in
 * hexadecimal on standard output, waits until another client selects the window's structure
 * events (a program that watches it has found it), and DELAY_MS milliseconds later destroys it.
 * Exit 0 once it is destroyed, 1 when no client watched it within 10 seconds, 2 without a display
 * or with a bad argument. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void SleepMs(long ms) {
  struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}

int main(int argc, char** argv) {
  int width = argc == 4 ? atoi(argv[1]) : 0, height = argc == 4 ? atoi(argv[2]) : 0;
  long delay = argc == 4 ? atol(argv[3]) : -1;
  if (width <= 0 || height <= 0 || delay < 0) {
    fprintf(stderr, "usage: doomed_window WIDTH HEIGHT DELAY_MS\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "doomed_window: cannot open the display\n");
    return 2;
  }
  int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, (unsigned)width,
                                      (unsigned)height, 0, BlackPixel(display, screen),
                                      WhitePixel(display, screen));
  XMapWindow(display, window);
  XSync(display, False);
  printf("0x%lx\n", window);
  fflush(stdout);
  /* Every client's event masks on the window, as the server has them, every 0.2 ms. */
  for (int tries = 0;; ++tries) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) &&
        (attributes.all_event_masks & StructureNotifyMask) != 0)
      break;
    if (tries == 50000) return 1;
    struct timespec wait = {0, 200000L};
    nanosleep(&wait, NULL);
  }
  SleepMs(delay);
  XDestroyWindow(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

/* saver_window WIDTH HEIGHT [input-only | destroy-after MS]: makes a top-level window of that size
 * with a white background, the way a screensaver daemon makes the window it hands to its display
 * programs (or, with input-only, an InputOnly window, which has no pixels), writes its id in
 * hexadecimal on standard output, and keeps it until the program is killed. With destroy-after
 * it waits until another client selects the window's structure events (a program that watches
 * the window has found it), destroys the window MS milliseconds later and exits 0, or exits 1
 * when no client watched it within 10 seconds. Exit 2 without a display or with a bad argument. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void SleepUs(long us) {
  struct timespec wait = {us / 1000000, (us % 1000000) * 1000L};
  nanosleep(&wait, NULL);
}

/* Destroys `window` `delay` ms after a client has selected its structure events: every client's
 * event masks on it, as the server has them, are read every 0.2 ms until then. */
static int DestroyOnceWatched(Display* display, Window window, long delay) {
  for (int tries = 0;; ++tries) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) &&
        (attributes.all_event_masks & StructureNotifyMask) != 0)
      break;
    if (tries == 50000) return 1;
    SleepUs(200);
  }
  SleepUs(delay * 1000);
  XDestroyWindow(display, window);
  XSync(display, False);
  return 0;
}

int main(int argc, char** argv) {
  int inputOnly = argc == 4 && strcmp(argv[3], "input-only") == 0;
  long destroyAfter = argc == 5 && strcmp(argv[3], "destroy-after") == 0 ? atol(argv[4]) : -1;
  int known = argc == 3 || inputOnly || destroyAfter >= 0;
  int width = known ? atoi(argv[1]) : 0;
  int height = known ? atoi(argv[2]) : 0;
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "usage: saver_window WIDTH HEIGHT [input-only | destroy-after MS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "saver_window: cannot open the display\n");
    return 2;
  }
  int screen = DefaultScreen(display);
  Window window =
      inputOnly ? XCreateWindow(display, RootWindow(display, screen), 0, 0, (unsigned)width,
                                (unsigned)height, 0, 0, InputOnly, CopyFromParent, 0, NULL)
                : XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, (unsigned)width,
                                      (unsigned)height, 0, BlackPixel(display, screen),
                                      WhitePixel(display, screen));
  XStoreName(display, window, "saver-test-window");
  XMapWindow(display, window);
  XSync(display, False);
  printf("0x%lx\n", window);
  fflush(stdout);
  if (destroyAfter >= 0) return DestroyOnceWatched(display, window, destroyAfter);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

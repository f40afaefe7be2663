/* saver_window WIDTH HEIGHT [input-only]: makes a top-level window of that size with a white
 * background, the way a screensaver daemon makes the window it hands to its display programs (or,
 * with input-only, an InputOnly window, which has no pixels), writes its id in hexadecimal on
 * standard output, and keeps it until the program is killed. Exit 2 without a display or with a
 * bad size. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  int inputOnly = argc == 4 && strcmp(argv[3], "input-only") == 0;
  int width = argc == 3 || inputOnly ? atoi(argv[1]) : 0;
  int height = argc == 3 || inputOnly ? atoi(argv[2]) : 0;
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "usage: saver_window WIDTH HEIGHT [input-only]\n");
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
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

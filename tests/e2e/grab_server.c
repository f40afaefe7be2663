/* grab_server: grabs the X server, as a client that takes it for itself does, writes "grabbed" on
 * standard output, and holds the grab until it is killed (its connection's end lets go of it).
 * Exit 2 without a display. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "grab_server: cannot open the display\n");
    return 2;
  }
  XGrabServer(display);
  XSync(display, False);
  printf("grabbed\n");
  fflush(stdout);
  for (;;)
    pause();
}

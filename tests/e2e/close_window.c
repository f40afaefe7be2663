/* close_window TITLE: asks every top-level window titled TITLE to close, the way a window
 * manager does for its close button: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
 * Exit 0 when at least one window was asked, 1 when none has that title, 2 without a display. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int AskToClose(Display* display, Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: close_window TITLE\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "close_window: cannot open the display\n");
    return 2;
  }
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  int asked = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      char* name = NULL;
      if (XFetchName(display, children[i], &name) && name != NULL) {
        if (strcmp(name, argv[1]) == 0) asked += AskToClose(display, children[i]);
        XFree(name);
      }
    }
    if (children != NULL) XFree(children);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return asked > 0 ? 0 : 1;
}

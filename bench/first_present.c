/* first_present PROGRAM [ARGS]: starts PROGRAM and measures the time from its start to the first
 * time its window shows the screen, as another client of the X server sees it.
 *
 * On a server whose root is white (Xvfb -wr), it watches the root for damage, starts the program,
 * and at each damage reads a pixel in the middle of the damaged area: the first one that is black
 * is the program's screen (black at start) arriving in its window. Mapping a window paints nothing
 * (SDL's windows have no background), so nothing else turns that area black.
 *
 * Prints "pid N" when the program has started and "first-present-ms T" when its screen shows
 * (or "first-present-ms none" after 10 s), then waits for the program and exits with its exit
 * code. Build: cc -O2 first_present.c -lX11 -lXdamage */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int IsBlack(Display* display, Window root, int x, int y) {
  XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel == BlackPixel(display, DefaultScreen(display));
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: first_present PROGRAM [ARGS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  int damageEvent, damageError;
  if (display == NULL || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "first_present: no display with the DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  while (XPending(display) > 0) {  // what stood there before the program
    XEvent event;
    XNextEvent(display, &event);
  }

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  printf("pid %d\n", (int)pid);
  fflush(stdout);

  int found = 0;
  while (!found && NowMs() - start < 10000) {
    if (XPending(display) == 0) {
      struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEvent + XDamageNotify) continue;
    const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
    const int x = damage->area.x + damage->area.width / 2;
    const int y = damage->area.y + damage->area.height / 2;
    if (IsBlack(display, root, x, y)) {
      printf("first-present-ms %.1f\n", NowMs() - start);
      found = 1;
    }
  }
  if (!found) printf("first-present-ms none\n");
  fflush(stdout);
  XCloseDisplay(display);

  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

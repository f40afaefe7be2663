/* picture_changes WARMUP SECONDS PROGRAM [ARGS]: starts PROGRAM and counts how often the picture on
 * the X server changes, as another client sees it, over SECONDS after WARMUP seconds.
 *
 * It watches the root window for damage. One present of the window can arrive as several damaged
 * rectangles in a burst; rectangles less than 3 ms after the one before, by the X server's own
 * time stamps, belong to the same change. The server's time of a change is when it drew it, so
 * a delay of this observer in taking its events does not move the changes together.
 * Then it ends the program with SIGINT (its break key) and prints:
 *   changes-per-second R
 *   gap-ms median M p99 P max X     (between the starts of two changes)
 *   gaps-over-ms T N                (how many gaps were longer than T = 1.5 x the median)
 *   exit E                          (the program's exit code)
 * Build: cc -O2 picture_changes.c -lX11 -lXdamage */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxChanges = 200000 };
static double changes[kMaxChanges];

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int ByValue(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: picture_changes WARMUP SECONDS PROGRAM [ARGS]\n");
    return 2;
  }
  const double warmupMs = atof(argv[1]) * 1e3, measureMs = atof(argv[2]) * 1e3;
  Display* display = XOpenDisplay(NULL);
  int damageEvent, damageError;
  if (display == NULL || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "picture_changes: no display with the DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);

  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  // The measured span runs on the server's clock, from its first change after the warm-up.
  const double from = NowMs() + warmupMs, giveUp = from + measureMs + 5000;
  int count = 0;
  double last = -1e9, first = -1;
  for (double now = NowMs(); now < giveUp; now = NowMs()) {
    if (XPending(display) == 0) {
      struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEvent + XDamageNotify) continue;
    const double at = (double)((const XDamageNotifyEvent*)&event)->timestamp;
    const int starts = at - last >= 3.0;
    last = at;
    if (!starts || now < from) continue;
    if (first < 0) first = at;
    if (at >= first + measureMs) break;
    if (count < kMaxChanges) changes[count++] = at;
  }
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);

  printf("changes-per-second %.2f\n", count * 1e3 / measureMs);
  if (count >= 3) {
    const int n = count - 1;
    double* gaps = malloc(sizeof(double) * (size_t)n);
    for (int i = 0; i < n; ++i)
      gaps[i] = changes[i + 1] - changes[i];
    qsort(gaps, (size_t)n, sizeof(double), ByValue);
    const double median = gaps[n / 2];
    int over = 0;
    for (int i = 0; i < n; ++i)
      over += gaps[i] > 1.5 * median;
    printf("gap-ms median %.1f p99 %.1f max %.1f\n", median, gaps[(n * 99) / 100], gaps[n - 1]);
    printf("gaps-over-ms %.1f %d\n", 1.5 * median, over);
    free(gaps);
  }
  printf("exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}

/* The floor of pacing: a bare loop of 10 ms sleeps, run by bench_spine.sh beside the show. */
#include <time.h>

int main(void) {
  const struct timespec step = {0, 10 * 1000 * 1000};
  for (;;)
    clock_nanosleep(CLOCK_MONOTONIC, 0, &step, NULL);
}

// The end watchdog's thread on POSIX systems (end_watchdog.h): it waits on a semaphore, which the
// signal handler may post (sem_post is async-signal-safe), then sleeps out the grace on the
// monotonic clock; the process ends with _exit.
#include "platform/end_watchdog.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace platform {

namespace {

sem_t armed;                          // posted by WakeEndWatchdog
std::atomic<long long> armedAtNs{0};  // CLOCK_MONOTONIC

static_assert(std::atomic<long long>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

constexpr long long kNsPerSecond = 1000000000;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void* Watch(void*) {
  while (sem_wait(&armed) != 0) {
  }
  const long long deadline = armedAtNs.load() + static_cast<long long>(kEndGraceMs) * 1000000;
  const timespec until{static_cast<time_t>(deadline / kNsPerSecond),
                       static_cast<long>(deadline % kNsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
  EndAfterGrace();
  return nullptr;
}

}  // namespace

bool StartEndWatchdogThread() {
  sem_init(&armed, 0, 0);
  // The thread blocks every signal, so that the program's own thread takes them and its sleeps
  // end early.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  pthread_t thread;
  const bool started = pthread_create(&thread, nullptr, Watch, nullptr) == 0;
  if (started) pthread_detach(thread);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

void WakeEndWatchdog() {
  armedAtNs.store(MonotonicNs());
  sem_post(&armed);
}

void EndProcessAtOnce(int exitCode) {
  _exit(exitCode);
}

}  // namespace platform

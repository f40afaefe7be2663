// The end watchdog on POSIX systems (end_watchdog.h): a thread that waits on a semaphore, which
// the signal handler may post (sem_post is async-signal-safe), then sleeps out the grace on the
// monotonic clock and ends the process with _exit.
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

sem_t armed;                        // posted by the handler
std::atomic<bool> watching{false};  // the thread waits on `armed`
std::atomic<bool> signalled{false};
std::atomic<bool> disarmed{false};
std::atomic<int> exitCodeAsked{0};
std::atomic<void (*)()> lastWordsAsked{nullptr};
std::atomic<long long> armedAtNs{0};  // CLOCK_MONOTONIC

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                  std::atomic<long long>::is_always_lock_free,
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
  if (disarmed.load()) return nullptr;
  if (void (*lastWords)() = lastWordsAsked.load()) lastWords();
  // No exit handlers: the main thread may be inside any library, holding its locks.
  _exit(exitCodeAsked.load());
}

}  // namespace

void StartEndWatchdog() {
  static bool started = false;
  if (started) return;
  started = true;
  sem_init(&armed, 0, 0);
  // The thread blocks every signal, so that the program's own thread takes them and its sleeps
  // end early.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, Watch, nullptr) == 0) {
    pthread_detach(thread);
    watching.store(true);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void ArmEndWatchdog(int exitCode, void (*lastWords)()) {
  if (signalled.exchange(true)) return;
  exitCodeAsked.store(exitCode);
  lastWordsAsked.store(lastWords);
  armedAtNs.store(MonotonicNs());
  if (watching.load()) sem_post(&armed);
}

bool SignalAskedToEnd() {
  return signalled.load();
}

void DisarmEndWatchdog() {
  disarmed.store(true);
}

}  // namespace platform

/*
 * Keeps the end watchdog's state in atomics shared by signal handlers, the watchdog's thread and
 * the program; arming wakes the thread, which finishes in EndAfterGrace.
 */
#include "platform/end_watchdog.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> watching{false};  // the thread waits to be woken
std::atomic<bool> signalled{false};
std::atomic<bool> disarmed{false};
std::atomic<int> exitCodeAsked{0};
std::atomic<void (*)()> lastWordsAsked{nullptr};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                  std::atomic<void (*)()>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

}  // namespace

void StartEndWatchdog() {
  static bool started = false;
  if (started) return;
  started = true;
  watching.store(StartEndWatchdogThread());
}

void ArmEndWatchdog(int exitCode, void (*lastWords)()) {
  // The exchange lets one arming through; a later one cannot replace the code or last words.
  if (signalled.exchange(true)) return;
  exitCodeAsked.store(exitCode);
  lastWordsAsked.store(lastWords);
  // Woken last, so the thread finds both values stored.
  if (watching.load()) WakeEndWatchdog();
}

bool SignalAskedToEnd() {
  return signalled.load();
}

void DisarmEndWatchdog() {
  disarmed.store(true);
}

void EndAfterGrace() {
  // Checked once: disarming after this no longer stops the end.
  if (disarmed.load()) return;
  if (void (*lastWords)() = lastWordsAsked.load()) lastWords();
  EndProcessAtOnce(exitCodeAsked.load());
}

}  // namespace platform

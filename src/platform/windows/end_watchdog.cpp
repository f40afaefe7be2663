// The end watchdog on Windows (end_watchdog.h): a thread of its own, asleep on an event until the
// console's control handler (or the screensaver's window) arms it, which then ends the process
// with TerminateProcess, as _exit does on POSIX systems: no exit handlers and no DLL detaching,
// since the program's thread may be inside any call, holding its locks (the modal loop of a
// window being moved or sized, a write to a pipe that no one reads).
#include <windows.h>

#include <atomic>

#include "platform/end_watchdog.h"

namespace platform {

namespace {

HANDLE armed = nullptr;  // set by ArmEndWatchdog
std::atomic<bool> signalled{false};
std::atomic<bool> disarmed{false};
std::atomic<int> exitCodeAsked{0};
std::atomic<void (*)()> lastWordsAsked{nullptr};
std::atomic<ULONGLONG> armedAtMs{0};

DWORD WINAPI Watch(void*) {
  WaitForSingleObject(armed, INFINITE);
  const ULONGLONG passed = GetTickCount64() - armedAtMs.load();
  if (passed < static_cast<ULONGLONG>(kEndGraceMs))
    Sleep(static_cast<DWORD>(static_cast<ULONGLONG>(kEndGraceMs) - passed));
  if (disarmed.load()) return 0;
  if (void (*lastWords)() = lastWordsAsked.load()) lastWords();
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCodeAsked.load()));
  return 0;
}

}  // namespace

void StartEndWatchdog() {
  static bool started = false;
  if (started) return;
  started = true;
  armed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (armed == nullptr) return;
  if (const HANDLE thread = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr)) {
    CloseHandle(thread);
  } else {
    CloseHandle(armed);
    armed = nullptr;
  }
}

void ArmEndWatchdog(int exitCode, void (*lastWords)()) {
  if (signalled.exchange(true)) return;
  exitCodeAsked.store(exitCode);
  lastWordsAsked.store(lastWords);
  armedAtMs.store(GetTickCount64());
  if (armed != nullptr) SetEvent(armed);
}

bool SignalAskedToEnd() {
  return signalled.load();
}

void DisarmEndWatchdog() {
  disarmed.store(true);
}

}  // namespace platform

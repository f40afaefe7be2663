// The end watchdog's thread on Windows (end_watchdog.h): asleep on an event until the console's
// control handler (or the screensaver's window) arms it; the process ends with TerminateProcess,
// as _exit does on POSIX systems: no exit handlers and no DLL detaching, since the program's
// thread may be inside any call, holding its locks (the modal loop of a window being moved or
// sized, a write to a pipe that no one reads).
#include <windows.h>

#include <atomic>

#include "platform/end_watchdog.h"

namespace platform {

namespace {

HANDLE armed = nullptr;  // set by WakeEndWatchdog
std::atomic<ULONGLONG> armedAtMs{0};

DWORD WINAPI Watch(void*) {
  WaitForSingleObject(armed, INFINITE);
  const ULONGLONG passed = GetTickCount64() - armedAtMs.load();
  if (passed < static_cast<ULONGLONG>(kEndGraceMs))
    Sleep(static_cast<DWORD>(static_cast<ULONGLONG>(kEndGraceMs) - passed));
  EndAfterGrace();
  return 0;
}

}  // namespace

bool StartEndWatchdogThread() {
  armed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (armed == nullptr) return false;
  if (const HANDLE thread = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr)) {
    CloseHandle(thread);
    return true;
  }
  CloseHandle(armed);
  armed = nullptr;
  return false;
}

void WakeEndWatchdog() {
  armedAtMs.store(GetTickCount64());
  SetEvent(armed);
}

void EndProcessAtOnce(int exitCode) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
}

}  // namespace platform

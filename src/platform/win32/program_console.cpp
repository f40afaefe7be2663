#include "platform/win32/program_console.h"

#include <windows.h>

#include "platform/win32/system/std_handle.h"
#include "platform/win32/system/wide_text.h"

namespace platform::win32 {

ProgramConsole::ProgramConsole() {
  if (Leads(GetStdHandle(STD_OUTPUT_HANDLE)) || Leads(GetStdHandle(STD_ERROR_HANDLE))) {
    hasConsole_ = true;
    return;
  }
  // Access is denied when the program has a console already (one that it was started with).
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
  // The console of the program that started this one: its output, for both streams.
  const HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    FreeConsole();
    return;
  }
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  SetStdHandle(STD_ERROR_HANDLE, output);
  hasConsole_ = true;
}

void ProgramConsole::Finish(int exitCode, const std::string& title) {
  if (hasConsole_ || exitCode == 0 || exitCode == 255 || kept_.empty()) return;
  std::string text = kept_;
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  ShowMessage(text, title, 0, true);
}

void ShowMessage(const std::string& text, const std::string& title, uintptr_t owner, bool error) {
  MessageBoxW(reinterpret_cast<HWND>(owner), Widen(text).c_str(), Widen(title).c_str(),
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION) | MB_SETFOREGROUND);
}

}  // namespace platform::win32

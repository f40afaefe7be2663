#include "platform/win32/settings_dialog.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/win32/program_console.h"
#include "platform/windows/wide_text.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kTitle[] = L"Pelmorix";

// Notepad with the file, by its own name: nothing else is started, whatever the system opens
// files of that name with. Paths cannot hold a double quote, so quoting keeps it one argument.
void OpenInNotepad(const std::string& path, HWND owner) {
  const std::wstring argument = L"\"" + Widen(path) + L"\"";
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", L"notepad.exe", argument.c_str(), nullptr, SW_SHOWNORMAL));
  if (result <= 32) {
    ShowMessage("Notepad could not be started to open " + path + ".", "Pelmorix",
                reinterpret_cast<uintptr_t>(owner), true);
  }
}

}  // namespace

void ShowSettingsDialog(const SettingsPlaces& places, uintptr_t owner) {
  // An owner that is no window (gone already) would keep the dialog from showing.
  HWND window = reinterpret_cast<HWND>(owner);
  if (window != nullptr && !IsWindow(window)) window = nullptr;
  owner = reinterpret_cast<uintptr_t>(window);
  if (!places.readExists) {
    ShowMessage("Pelmorix reads its settings from\n\n" + places.user +
                    "\n\nwhen that file exists, else from\n\n" + places.beside +
                    "\n\nbut neither exists. Put the pelmorix.cfg that came with the screensaver "
                    "in one of these places.",
                "Pelmorix", owner, true);
    return;
  }
  std::string text = "Pelmorix reads its settings from this file:\n\n" + places.read + "\n\n";
  if (places.read != places.user) {
    text += "For settings of your own, copy it to\n\n" + places.user +
            "\n\nwhich is read first when it exists.\n\n";
  }
  text += "Each of its fourteen lines holds one setting. Open it in Notepad?";
  const int answer = MessageBoxW(window, Widen(text).c_str(), kTitle,
                                 MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND);
  if (answer == IDYES) OpenInNotepad(places.read, window);
}

}  // namespace platform::win32

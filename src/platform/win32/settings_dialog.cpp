#include "platform/win32/settings_dialog.h"

#include <windows.h>
// After <windows.h>, which they need. The only place of the tree with the common controls.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "config/setting_controls.h"
#include "platform/win32/program_console.h"
#include "platform/win32/system/wide_text.h"

namespace platform::win32 {

namespace {

// The layout, in dialog units: a margin, then the note, then two columns of seven settings, each
// a label, a trackbar with the number beside it and the words at the trackbar's ends, then the
// help of the setting in hand and the buttons.
constexpr short kMargin = 7;
constexpr short kColumnWidth = 152, kColumnGap = 14;
constexpr short kTrackWidth = 126, kNumberWidth = 20;
constexpr short kNoteHeight = 26;
constexpr short kRowHeight = 34;
constexpr short kRowsTop = kMargin + kNoteHeight + 4;
// As many rows as the longer column has settings.
constexpr short kRows = static_cast<short>(
    std::max(std::size(config::kShellControls), std::size(config::kSparkControls)));
constexpr short kHelpTop = kRowsTop + kRows * kRowHeight + 4;
constexpr short kHelpHeight = 18;
constexpr short kButtonsTop = kHelpTop + kHelpHeight + 4;
constexpr short kButtonWidth = 54, kButtonHeight = 14;
constexpr short kWidth = 2 * kMargin + 2 * kColumnWidth + kColumnGap;
constexpr short kHeight = kButtonsTop + kButtonHeight + kMargin;

// Control ids: a setting's trackbar and number are kTrackbar + n and kNumber + n (n 1..14).
constexpr int kTrackbar = 1000, kNumber = 1100;
constexpr int kNote = 1200, kHelp = 1201, kDefaults = 1202, kEdit = 1203;
// Sent to the dialog by a trackbar that takes the focus: wParam is its setting's number.
constexpr UINT kShowHelp = WM_APP + 1;

constexpr wchar_t kTitle[] = L"Pelmorix Settings";

// A dialog template in memory (DLGTEMPLATEEX with its items): the controls in tab order.
class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, DWORD style, short cx, short cy) {
    Words({1, 0xFFFF});  // version, extended
    Dword(0);            // help id
    Dword(0);            // extended style
    Dword(style);
    countAt_ = words_.size();
    Words({0, 0, 0, static_cast<WORD>(cx), static_cast<WORD>(cy)});  // count, x, y, cx, cy
    Words({0, 0});                                                   // no menu, the dialog class
    Text(title);
    Words({8, FW_NORMAL, MAKEWORD(FALSE, DEFAULT_CHARSET)});  // 8 points, not italic
    Text(L"MS Shell Dlg");
  }

  // A control of a predefined class (0x80 a button, 0x82 a static text), or of a named one.
  void Add(WORD atom, const std::wstring& text, DWORD style, short x, short y, short cx, short cy,
           int id) {
    Item(style, x, y, cx, cy, id);
    Words({0xFFFF, atom});
    Finish(text);
  }
  void Add(const wchar_t* className, const std::wstring& text, DWORD style, short x, short y,
           short cx, short cy, int id) {
    Item(style, x, y, cx, cy, id);
    Text(className);
    Finish(text);
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Words(std::initializer_list<WORD> words) { words_.insert(words_.end(), words); }
  void Dword(DWORD value) { Words({LOWORD(value), HIWORD(value)}); }
  void Text(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, int id) {
    if (words_.size() % 2 != 0) words_.push_back(0);  // each item on a DWORD
    Dword(0);                                         // help id
    Dword(0);                                         // extended style
    Dword(style | WS_CHILD | WS_VISIBLE);
    Words(
        {static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(cx), static_cast<WORD>(cy)});
    Dword(static_cast<DWORD>(id));
    ++words_[countAt_];
  }
  void Finish(const std::wstring& text) {
    Text(text);
    words_.push_back(0);  // no creation data
  }

  std::vector<WORD> words_;
  size_t countAt_ = 0;
};

constexpr WORD kButton = 0x80, kStatic = 0x82;

const config::SettingRange& RangeOf(int n) {
  return config::kSettingRanges[static_cast<size_t>(n - 1)];
}

// About ten ticks along a trackbar, at a round step; Page Up and Page Down move by one.
int TickStep(int n) {
  const int span = RangeOf(n).maximum - RangeOf(n).minimum;
  return span <= 20 ? 1 : span <= 50 ? 5 : 10;
}

DialogTemplate MakeTemplate(const SettingsDialog& dialog) {
  DialogTemplate t(kTitle,
                   DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | WS_POPUP |
                       WS_CAPTION | WS_SYSMENU,
                   kWidth, kHeight);
  t.Add(kStatic, Widen(dialog.note), SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kWidth - 2 * kMargin,
        kNoteHeight, kNote);
  short x = kMargin;
  for (const auto column : config::kSettingColumns) {
    short y = kRowsTop;
    for (const config::SettingControl& control : column) {
      const int n = config::SettingNumber(control.setting);
      t.Add(kStatic, Widen(RangeOf(n).label) + L":", SS_LEFT | SS_NOPREFIX, x, y, kTrackWidth, 8,
            -1);
      t.Add(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP, x, y + 9,
            kTrackWidth, 15, kTrackbar + n);
      t.Add(kStatic, L"", SS_LEFT | SS_NOPREFIX, x + kTrackWidth + 2, y + 12, kNumberWidth, 8,
            kNumber + n);
      t.Add(kStatic, Widen(control.lowLabel), SS_LEFT | SS_NOPREFIX, x + 4, y + 24,
            kTrackWidth / 2 - 4, 8, -1);
      t.Add(kStatic, Widen(control.highLabel), SS_RIGHT | SS_NOPREFIX, x + kTrackWidth / 2, y + 24,
            kTrackWidth / 2 - 4, 8, -1);
      y += kRowHeight;
    }
    x += kColumnWidth + kColumnGap;
  }
  t.Add(kStatic, L"", SS_LEFT | SS_NOPREFIX, kMargin, kHelpTop, kWidth - 2 * kMargin, kHelpHeight,
        kHelp);
  t.Add(kButton, L"&Defaults", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kMargin, kButtonsTop,
        kButtonWidth, kButtonHeight, kDefaults);
  t.Add(kButton, L"&Edit file...", BS_PUSHBUTTON | WS_TABSTOP, kMargin + kButtonWidth + 4,
        kButtonsTop, kButtonWidth, kButtonHeight, kEdit);
  t.Add(kButton, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - kMargin - 2 * kButtonWidth - 4,
        kButtonsTop, kButtonWidth, kButtonHeight, IDOK);
  t.Add(kButton, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, kWidth - kMargin - kButtonWidth,
        kButtonsTop, kButtonWidth, kButtonHeight, IDCANCEL);
  return t;
}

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

void ShowValue(HWND window, int n, int value) {
  SetDlgItemTextW(window, kNumber + n, std::to_wstring(value).c_str());
}

void ShowValues(HWND window, const config::Settings& values) {
  for (int n = 1; n <= config::kSettingCount; ++n) {
    SendDlgItemMessageW(window, kTrackbar + n, TBM_SETPOS, TRUE, values.Field(n));
    ShowValue(window, n, values.Field(n));
  }
}

config::Settings ChosenValues(HWND window) {
  config::Settings values{};
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const auto position = SendDlgItemMessageW(window, kTrackbar + n, TBM_GETPOS, 0, 0);
    values.Field(n) = config::ClampSetting(n, static_cast<int16_t>(position));
  }
  return values;
}

// The help of setting n under the settings: its name in the file, its range, what it tunes.
void ShowHelp(HWND window, int n) {
  const config::SettingRange& range = RangeOf(n);
  const std::string help = std::string(range.name) + " (" + std::to_string(range.minimum) + ".." +
                           std::to_string(range.maximum) + "): " + std::string(range.help) + ".";
  SetDlgItemTextW(window, kHelp, Widen(help).c_str());
}

// A trackbar tells the dialog when it takes the focus, so that the help follows the keyboard.
LRESULT CALLBACK TrackbarProcedure(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR n, DWORD_PTR) {
  if (message == WM_SETFOCUS) PostMessageW(GetParent(trackbar), kShowHelp, n, 0);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(trackbar, TrackbarProcedure, n);
  return DefSubclassProc(trackbar, message, wParam, lParam);
}

// OK and Edit file: the settings saved, or the dialog stays open with why not.
bool Save(HWND window, const SettingsDialog& dialog) {
  const std::string failure = dialog.save(ChosenValues(window));
  if (failure.empty()) return true;
  ShowMessage(failure, "Pelmorix", reinterpret_cast<uintptr_t>(window), true);
  return false;
}

void Start(HWND window, const SettingsDialog& dialog) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const int size : {ICON_BIG, ICON_SMALL}) {
    const int side = GetSystemMetrics(size == ICON_BIG ? SM_CXICON : SM_CXSMICON);
    if (HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0))
      SendMessageW(window, WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
  }
  for (int n = 1; n <= config::kSettingCount; ++n) {
    const HWND trackbar = GetDlgItem(window, kTrackbar + n);
    SendMessageW(trackbar, TBM_SETRANGEMIN, FALSE, RangeOf(n).minimum);
    SendMessageW(trackbar, TBM_SETRANGEMAX, FALSE, RangeOf(n).maximum);
    SendMessageW(trackbar, TBM_SETTICFREQ, TickStep(n), 0);
    SendMessageW(trackbar, TBM_SETPAGESIZE, 0, TickStep(n));
    SendMessageW(trackbar, TBM_SETLINESIZE, 0, 1);
    SetWindowSubclass(trackbar, TrackbarProcedure, static_cast<UINT_PTR>(n), 0);
  }
  ShowValues(window, dialog.values);
  ShowHelp(window, config::SettingNumber(config::kSettingColumns[0][0].setting));
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    Start(window, *reinterpret_cast<const SettingsDialog*>(lParam));
    return TRUE;  // the focus on the first trackbar
  }
  const auto* dialog =
      reinterpret_cast<const SettingsDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_HSCROLL: {
      const int n = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - kTrackbar;
      if (n < 1 || n > config::kSettingCount) return FALSE;
      ShowValue(window, n,
                static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
      ShowHelp(window, n);
      return TRUE;
    }
    case kShowHelp:
      ShowHelp(window, static_cast<int>(wParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Save(window, *dialog)) EndDialog(window, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(window, IDCANCEL);
          return TRUE;
        case kDefaults:
          ShowValues(window, dialog->shipped);
          return TRUE;
        case kEdit:
          if (Save(window, *dialog)) {
            EndDialog(window, IDOK);
            OpenInNotepad(dialog->savedFile, GetWindow(window, GW_OWNER));
          }
          return TRUE;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void ShowSettingsDialog(const SettingsDialog& dialog, uintptr_t owner) {
  // An owner that is no window (gone already) would keep the dialog from showing.
  HWND window = reinterpret_cast<HWND>(owner);
  if (window != nullptr && !IsWindow(window)) window = nullptr;
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const DialogTemplate layout = MakeTemplate(dialog);
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), window, DialogProcedure,
                              reinterpret_cast<LPARAM>(&dialog));
  if (result == -1) {
    ShowMessage("Windows could not show the settings dialog.", "Pelmorix", owner, true);
  }
}

}  // namespace platform::win32

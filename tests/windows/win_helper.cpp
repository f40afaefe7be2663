// win_helper: the Windows tests' own Win32 program, run under wine by tests/windows/test_*.sh. It
// does what a test needs from inside Windows: a window for the screensaver's preview, the text and
// the buttons of a dialog, a program's resources, a console to start a program in, or none.
//
//   preview SCR WIDTH HEIGHT SECONDS
//       A window titled "Preview host" with a client area of WIDTH x HEIGHT; starts SCR /p HWND
//       with it, prints "client X Y W H" (the client area on the screen) and "window HWND", then
//       "child W H visible saver's" for the screensaver's window in it (or "child none" when
//       none came within 10 s), waits SECONDS (taking its messages), destroys the window and
//       prints "exit CODE" once the screensaver has ended ("exit none" when not within 10 s).
//   dialog TITLE ANSWER
//       Waits up to 20 s for a dialog box titled TITLE, prints "owner HWND" (0: none), "text: LINE"
//       for each line of its texts and "trackbar ID MIN MAX POSITION" for each trackbar, in the
//       order of its controls, then presses its button ANSWER (yes, no or ok) and prints
//       "answered", or, for ANSWER none, leaves it.
//   host-window SECONDS
//       A window titled "Host", as the Screen Saver Settings dialog is to the screensaver's
//       dialog; prints "window HWND", then takes its messages for SECONDS.
//   close-window TEXT SECONDS
//       Waits up to SECONDS for a top-level window whose title holds TEXT, prints
//       "window: TITLE" and asks it to close.
//   resources FILE
//       Prints FILE's "product-version V" and "file-version V" and, for each image of its icon 1,
//       "icon W H BITS loads" (or "fails", when Windows cannot make an icon of it) and
//       "pixels W HEX", the icon Windows made as RGB, rows top to bottom.
//   console PROGRAM SECONDS EVENT [ARGS...]
//       Makes a console of its own and starts PROGRAM (with ARGS) in it with no standard handles
//       (as from a console window), so that it attaches to the console. After SECONDS it sends
//       EVENT: ctrl-c or ctrl-break to the console, q typed into the window titled Pelmorix, or
//       none. It prints "exit CODE" once PROGRAM has ended (at most 20 s), then "console: LINE" for
//       each line of text on the console. EVENT move-ctrl-c first holds the program's thread in the
//       modal loop of its window being moved (as Alt+Space, Move does), for a second, then sends
//       Ctrl+C; it prints "ended after MS" as well, the milliseconds from the Ctrl+C to the
//       program's end.
//   explorer PROGRAM SECONDS EVENT
//       The same with no console at all, as Explorer starts a program; prints only "exit CODE".
//   no-output PROGRAM ARGS...
//       Starts PROGRAM with no standard input and output (as a program that gave it none), and
//       this helper's standard error; prints "exit CODE" once it has ended (at most 30 s).
//   pipe-reader NAME DELAY_MS FILE
//       After DELAY_MS makes the named pipe \\.\pipe\NAME, prints "ready", waits for a program to
//       open it, reads it to its end into FILE and prints "read BYTES".
//   nowait-pipe FILE PROGRAM ARGS...
//       Starts PROGRAM with its standard output a pipe set not to wait (PIPE_NOWAIT) and this
//       helper's standard error; reads the pipe slowly, after a first pause that fills it, into
//       FILE, and prints "exit CODE" once the program has ended.
// Exit code 0 when it did its part, 1 otherwise (with a line on standard error).
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring Widen(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
  return out;
}

int Fail(const char* what) {
  std::fprintf(stderr, "win_helper: %s (error %lu)\n", what, GetLastError());
  return 1;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

bool Start(std::wstring commandLine, PROCESS_INFORMATION& process, bool noStandardHandles) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (noStandardHandles) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nullptr;
  }
  return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process) != 0;
}

// Starts PROGRAM with these standard handles, which it inherits (nullptr: none).
bool StartWithHandles(std::wstring commandLine, PROCESS_INFORMATION& process, HANDLE output,
                      HANDLE error) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = output;
  startup.hStdError = error;
  for (HANDLE h : {output, error})
    if (h != nullptr) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process) != 0;
}

// The command line of PROGRAM and its arguments, each quoted.
std::wstring CommandLine(const std::vector<const char*>& words) {
  std::wstring line;
  for (const char* word : words) {
    if (!line.empty()) line += L' ';
    line += L"\"" + Widen(word) + L"\"";
  }
  return line;
}

std::string ExitOf(HANDLE process, DWORD waitMs) {
  if (WaitForSingleObject(process, waitMs) != WAIT_OBJECT_0) return "none";
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return std::to_string(code);
}

int Preview(const char* scr, int width, int height, int seconds) {
  WNDCLASSW c{};
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = L"PreviewHost";
  RegisterClassW(&c);
  RECT r{0, 0, width, height};
  AdjustWindowRect(&r, WS_OVERLAPPED | WS_CAPTION, FALSE);
  HWND host = CreateWindowW(
      L"PreviewHost", L"Preview host", WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_VISIBLE,
      100, 100, r.right - r.left, r.bottom - r.top, nullptr, nullptr, c.hInstance, nullptr);
  if (host == nullptr) return Fail("cannot make the preview's window");
  PumpFor(300);
  PROCESS_INFORMATION saver{};
  const std::wstring line =
      L"\"" + Widen(scr) + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(host));
  if (!Start(line, saver, false)) return Fail("cannot start the screensaver");
  RECT client{};
  GetClientRect(host, &client);
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  Say("client " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
      std::to_string(client.right) + " " + std::to_string(client.bottom));
  Say("window " + std::to_string(reinterpret_cast<uintptr_t>(host)));
  // The screensaver's window in it.
  HWND child = nullptr;
  for (int i = 0; i < 200 && child == nullptr; ++i) {
    PumpFor(50);
    child = FindWindowExW(host, nullptr, L"Pelmorix", nullptr);
  }
  if (child != nullptr) {
    PumpFor(500);
    RECT size{};
    GetClientRect(child, &size);
    DWORD owner = 0;
    GetWindowThreadProcessId(child, &owner);
    Say("child " + std::to_string(size.right) + " " + std::to_string(size.bottom) +
        (IsWindowVisible(child) ? " visible" : " hidden") +
        (owner == saver.dwProcessId ? " saver's" : " someone else's"));
  } else {
    Say("child none");
  }
  PumpFor(static_cast<DWORD>(seconds) * 1000);
  DestroyWindow(host);
  Say("exit " + ExitOf(saver.hProcess, 10000));
  return 0;
}

HWND WaitForWindow(const wchar_t* className, const std::wstring& title, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (HWND found = FindWindowW(className, title.c_str())) return found;
    if (GetTickCount64() > end) return nullptr;
    Sleep(50);
  }
}

BOOL CALLBACK SayText(HWND child, LPARAM) {
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (_wcsicmp(className, L"msctls_trackbar32") == 0) {
    const auto ask = [child](UINT message) {
      return std::to_string(SendMessageW(child, message, 0, 0));
    };
    // The trackbar's messages by number (TBM_GETRANGEMIN, TBM_GETRANGEMAX, TBM_GETPOS): the
    // common controls' header is the settings dialog's alone.
    Say("trackbar " + std::to_string(GetDlgCtrlID(child)) + " " + ask(WM_USER + 1) + " " +
        ask(WM_USER + 2) + " " + ask(WM_USER));
    return TRUE;
  }
  if (_wcsicmp(className, L"Static") != 0) return TRUE;
  const int n = GetWindowTextLengthW(child);
  if (n == 0) return TRUE;
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), n + 1)));
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    Say("text: " + Narrow(line));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return TRUE;
}

int Dialog(const char* title, const std::string& answer) {
  HWND dialog = WaitForWindow(L"#32770", Widen(title), 20000);
  if (dialog == nullptr) return Fail("no dialog box with that title");
  Sleep(300);  // laid out and shown
  Say("owner " + std::to_string(reinterpret_cast<uintptr_t>(GetWindow(dialog, GW_OWNER))));
  EnumChildWindows(dialog, SayText, 0);
  if (answer == "none") return 0;
  const int button = answer == "yes" ? IDYES : answer == "no" ? IDNO : IDOK;
  if (!PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, button))))
    return Fail("cannot press the button");
  Say("answered");
  return 0;
}

int HostWindow(int seconds) {
  WNDCLASSW c{};
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = L"Host";
  RegisterClassW(&c);
  HWND host = CreateWindowW(L"Host", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                            nullptr, nullptr, c.hInstance, nullptr);
  if (host == nullptr) return Fail("cannot make the window");
  Say("window " + std::to_string(reinterpret_cast<uintptr_t>(host)));
  PumpFor(static_cast<DWORD>(seconds) * 1000);
  DestroyWindow(host);
  return 0;
}

struct TitleSearch {
  std::wstring part;
  HWND found = nullptr;
  std::wstring title;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TitleSearch*>(search);
  wchar_t title[512] = {};
  GetWindowTextW(window, title, 512);
  if (IsWindowVisible(window) && std::wstring(title).find(s.part) != std::wstring::npos) {
    s.found = window;
    s.title = title;
    return FALSE;
  }
  return TRUE;
}

int CloseWindowTitled(const char* part, int seconds) {
  TitleSearch search{Widen(part), nullptr, {}};
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  while (search.found == nullptr && GetTickCount64() < end) {
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(100);
  }
  if (search.found == nullptr) return Fail("no window with that title");
  Say("window: " + Narrow(search.title));
  PostMessageW(search.found, WM_CLOSE, 0, 0);
  return 0;
}

#pragma pack(push, 2)
struct GroupEntry {
  BYTE width, height, colors, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

std::string VersionValue(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT size = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &size) || size == 0) return "none";
  return Narrow(static_cast<const wchar_t*>(value));
}

// The colour bitmap of an icon as RGB, rows top to bottom, in hexadecimal.
std::string IconPixels(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<BYTE> bgra(static_cast<size_t>(width) * height * 4);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, height, bgra.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return {};
  std::string hex;
  char byte[3];
  for (size_t i = 0; i < bgra.size(); i += 4) {
    for (const size_t c : {i + 2, i + 1, i}) {
      std::snprintf(byte, sizeof byte, "%02x", bgra[c]);
      hex += byte;
    }
  }
  return hex;
}

int Resources(const char* file) {
  const std::wstring path = Widen(file);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return Fail("no version information");
  std::vector<BYTE> info(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return Fail("version information");
  Say("product-version " + VersionValue(info, L"ProductVersion"));
  Say("file-version " + VersionValue(info, L"FileVersion"));
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return Fail("cannot load the file's resources");
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  if (group == nullptr) return Fail("no icon 1");
  const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(module, group)));
  const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
  std::string pixels;
  for (int i = 0; i < header->count; ++i) {
    const GroupEntry& e = entries[i];
    const int w = e.width == 0 ? 256 : e.width, h = e.height == 0 ? 256 : e.height;
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(e.id), RT_ICON);
    bool loads = false;
    if (image != nullptr) {
      auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
      HICON icon = CreateIconFromResourceEx(bytes, SizeofResource(module, image), TRUE, 0x00030000,
                                            w, h, LR_DEFAULTCOLOR);
      ICONINFO iconInfo{};
      if (icon != nullptr && GetIconInfo(icon, &iconInfo)) {
        BITMAP bitmap{};
        GetObjectW(iconInfo.hbmColor != nullptr ? iconInfo.hbmColor : iconInfo.hbmMask,
                   sizeof bitmap, &bitmap);
        loads = bitmap.bmWidth == w;
        if (loads && iconInfo.hbmColor != nullptr) pixels += IconPixels(iconInfo.hbmColor, w, h);
        if (iconInfo.hbmColor != nullptr) DeleteObject(iconInfo.hbmColor);
        if (iconInfo.hbmMask != nullptr) DeleteObject(iconInfo.hbmMask);
      }
      if (icon != nullptr) DestroyIcon(icon);
    }
    Say("icon " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(e.bits) +
        (loads ? " loads" : " fails"));
    if (!pixels.empty()) Say("pixels " + std::to_string(w) + " " + pixels);
    pixels.clear();
  }
  FreeLibrary(module);
  return 0;
}

int Console(const std::vector<const char*>& program, int seconds, const std::string& event,
            bool console) {
  FreeConsole();
  if (console && !AllocConsole()) return Fail("cannot make a console");
  PROCESS_INFORMATION child{};
  if (!Start(CommandLine(program), child, true)) return Fail("cannot start the program");
  // Only now, so that the program does not take this over: the helper itself lets Ctrl+C pass.
  SetConsoleCtrlHandler(nullptr, TRUE);
  std::string code = ExitOf(child.hProcess, static_cast<DWORD>(seconds) * 1000);
  if (code == "none" && event == "q") {
    // Typed into the show's window.
    PostMessageW(FindWindowW(L"Pelmorix", L"Pelmorix"), WM_CHAR, 'q', 0);
    code = ExitOf(child.hProcess, 20000);
  } else if (code == "none" && event == "move-ctrl-c") {
    PostMessageW(FindWindowW(L"Pelmorix", L"Pelmorix"), WM_SYSCOMMAND, SC_MOVE, 0);
    code = ExitOf(child.hProcess, 1000);
    if (code != "none") return Fail("the program ended in its window's move");
    const ULONGLONG before = GetTickCount64();
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    code = ExitOf(child.hProcess, 20000);
    Say("ended after " + std::to_string(GetTickCount64() - before));
  } else if (code == "none" && event != "none") {
    GenerateConsoleCtrlEvent(event == "ctrl-break" ? CTRL_BREAK_EVENT : CTRL_C_EVENT, 0);
    code = ExitOf(child.hProcess, 20000);
  }
  Say("exit " + code);
  if (!console) return 0;
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &buffer))
    return Fail("cannot read the console");
  const int width = buffer.dwSize.X;
  for (SHORT row = 0; row <= buffer.dwCursorPosition.Y; ++row) {
    std::wstring text(static_cast<size_t>(width), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(width), {0, row}, &read);
    text.resize(read);
    while (!text.empty() && text.back() == L' ')
      text.pop_back();
    Say("console: " + Narrow(text));
  }
  return 0;
}

int NoOutput(const std::vector<const char*>& program) {
  PROCESS_INFORMATION child{};
  if (!StartWithHandles(CommandLine(program), child, nullptr, GetStdHandle(STD_ERROR_HANDLE)))
    return Fail("cannot start the program");
  Say("exit " + ExitOf(child.hProcess, 30000));
  return 0;
}

int PipeReader(const char* name, int delayMs, const char* file) {
  Sleep(static_cast<DWORD>(delayMs));
  const HANDLE pipe =
      CreateNamedPipeW((L"\\\\.\\pipe\\" + Widen(name)).c_str(), PIPE_ACCESS_INBOUND,
                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 1 << 16, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return Fail("cannot make the pipe");
  Say("ready");
  if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED)
    return Fail("no program opened the pipe");
  const HANDLE out = CreateFileW(Widen(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return Fail("cannot make the file");
  std::vector<char> buffer(1 << 16);
  unsigned long long total = 0;
  DWORD n = 0, written = 0;
  while (ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) && n > 0) {
    WriteFile(out, buffer.data(), n, &written, nullptr);
    total += n;
  }
  CloseHandle(out);
  CloseHandle(pipe);
  Say("read " + std::to_string(total));
  return 0;
}

int NoWaitPipe(const char* file, const std::vector<const char*>& program) {
  HANDLE reader = nullptr, writer = nullptr;
  if (!CreatePipe(&reader, &writer, nullptr, 4096)) return Fail("cannot make a pipe");
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (!SetNamedPipeHandleState(writer, &mode, nullptr, nullptr))
    return Fail("cannot set the pipe not to wait");
  PROCESS_INFORMATION child{};
  if (!StartWithHandles(CommandLine(program), child, writer, GetStdHandle(STD_ERROR_HANDLE)))
    return Fail("cannot start the program");
  CloseHandle(writer);
  const HANDLE out = CreateFileW(Widen(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return Fail("cannot make the file");
  // The program finds the pipe full at once, and then again and again.
  Sleep(500);
  char buffer[1024];
  DWORD n = 0, written = 0;
  for (int reads = 0; ReadFile(reader, buffer, sizeof buffer, &n, nullptr) && n > 0; ++reads) {
    WriteFile(out, buffer, n, &written, nullptr);
    if (reads % 64 == 0) Sleep(1);
  }
  CloseHandle(out);
  Say("exit " + ExitOf(child.hProcess, 30000));
  return 0;
}

}  // namespace

int main() {
  // The arguments as Windows has them, in UTF-16, then as UTF-8: paths in any language.
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i)
    args.push_back(Narrow(wide[i]));
  std::vector<const char*> argv;
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "preview" && argc == 6)
    return Preview(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (command == "dialog" && argc == 4) return Dialog(argv[2], argv[3]);
  if (command == "host-window" && argc == 3) return HostWindow(std::atoi(argv[2]));
  if (command == "close-window" && argc == 4) return CloseWindowTitled(argv[2], std::atoi(argv[3]));
  if (command == "resources" && argc == 3) return Resources(argv[2]);
  if ((command == "console" || command == "explorer") && argc >= 5) {
    std::vector<const char*> program{argv[2]};
    program.insert(program.end(), argv.begin() + 5, argv.end());
    return Console(program, std::atoi(argv[3]), argv[4], command == "console");
  }
  if (command == "no-output" && argc >= 3) return NoOutput({argv.begin() + 2, argv.end()});
  if (command == "pipe-reader" && argc == 5)
    return PipeReader(argv[2], std::atoi(argv[3]), argv[4]);
  if (command == "nowait-pipe" && argc >= 4)
    return NoWaitPipe(argv[2], {argv.begin() + 3, argv.end()});
  std::fprintf(stderr,
               "usage: win_helper "
               "preview|dialog|host-window|close-window|resources|console|explorer|no-output|"
               "pipe-reader|nowait-pipe ...\n");
  return 2;
}

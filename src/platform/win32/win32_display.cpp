#include "platform/win32/win32_display.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/changed_areas.h"
#include "platform/clock.h"
#include "platform/end_request.h"
#include "platform/end_watchdog.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/win32/system/system_error.h"
#include "platform/win32/win32_keys.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"Pelmorix";
constexpr wchar_t kTitle[] = L"Pelmorix";
constexpr DWORD kOwnStyle = WS_OVERLAPPEDWINDOW;

// Two areas that changed go as one rectangle when that adds at most this many window pixels:
// under wine a rectangle sent costs about what converting and sending this many pixels does.
constexpr int kRectPixels = 500;
// A move of the mouse by more than this many pixels ends the screensaver: a table that shakes a
// little does not.
constexpr int kMouseSlack = 4;

// The screensaver's own endings, as its end signals are on Linux: the request, which the next wait
// or the frame's end acts on, and the end watchdog, for a program that cannot act on it.
void EndSaver() {
  RequestEnd(0);
  ArmEndWatchdog(0, nullptr);
}

KeyModifiers HeldModifiers() {
  auto down = [](int key) { return GetKeyState(key) < 0; };
  return {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), down(VK_LMENU)};
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // One device context for the window's life: a present does not fetch one each time.
    c.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = WindowProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    // The program's icon, resource 1, when it has one.
    c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(1));
    c.hIconSm = static_cast<HICON>(LoadImageW(c.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow, outside the picture
    c.lpszClassName = kWindowClass;
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

// A failed call's error: its number, and the system's text of it.
std::string ErrorText(DWORD error) {
  const std::string why = SystemErrorText(error);
  return "error " + std::to_string(error) + (why.empty() ? "" : ": " + why);
}

}  // namespace

struct Win32Display::Window {
  Win32Place place;
  HWND hwnd = nullptr;
  HWND parent = nullptr;  // the preview's
  HDC dc = nullptr;
  Screen* screen = nullptr;
  // The bitmap's header and its sixteen colours, as StretchDIBits takes them.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[kColorCount];
  } bitmap{};
  // What the window shows, one palette index a pixel: the bitmap's pixels, repainted from
  // whenever Windows asks.
  ShownScreen shown{};
  Area areas[kMaxAreas];  // what a present sends
  int clientWidth = 0, clientHeight = 0;
  RECT picture{};  // where the screen is shown, in client pixels
  int scale = 1;   // a screen pixel is scale x scale window pixels; 0 when scaled down
  bool fullscreen = false;
  WINDOWPLACEMENT placement{};  // the own window's place before fullscreen
  POINT mouseStart{};           // the cursor when the screensaver started
  bool gone = false;            // destroyed, by the program or with the preview's window

  void Layout(int width, int height);
  void PaintAll();
  void SendRect(int x0, int y0, int x1, int y1);
  void Present();
  void ToggleFullscreen();
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool OwnWindow() const { return place.kind == Win32Place::kOwnWindow; }
  bool Saver() const { return place.kind == Win32Place::kFullScreen; }
};

namespace {

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* w = reinterpret_cast<Win32Display::Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (w == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (w->hwnd == nullptr) w->hwnd = hwnd;  // the messages of CreateWindowExW itself
  return w->Handle(message, wParam, lParam);
}

}  // namespace

// The picture in a client area of width x height: the largest whole factor that fits, or, in a
// window smaller than the screen, the largest size of the screen's shape that fits; centred.
void Win32Display::Window::Layout(int width, int height) {
  clientWidth = std::max(0, width);
  clientHeight = std::max(0, height);
  int w = kScreenWidth, h = kScreenHeight;
  scale = std::min(clientWidth / kScreenWidth, clientHeight / kScreenHeight);
  if (scale >= 1) {
    w = kScreenWidth * scale;
    h = kScreenHeight * scale;
  } else {
    scale = 0;
    w = std::min(clientWidth, clientHeight * kScreenWidth / kScreenHeight);
    h = w * kScreenHeight / kScreenWidth;
  }
  const int x = (clientWidth - w) / 2, y = (clientHeight - h) / 2;
  picture = {x, y, x + w, y + h};
}

// Screen pixels x0..x1, y0..y1 of what the window shows, onto the window. The bitmap handed over
// starts at row y0 and is as high as the rows sent, so that no source row offset is needed
// (which bottom-up and top-down bitmaps count from different ends).
void Win32Display::Window::SendRect(int x0, int y0, int x1, int y1) {
  auto header = bitmap;
  header.header.biHeight = -(y1 - y0 + 1);  // top-down
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  StretchDIBits(dc, picture.left + x0 * scale, picture.top + y0 * scale, w * scale, h * scale, x0,
                0, w, h, &shown.pixels[y0][0], reinterpret_cast<const BITMAPINFO*>(&header),
                DIB_RGB_COLORS, SRCCOPY);
}

// The whole client area: the black bars around the picture, and the picture.
void Win32Display::Window::PaintAll() {
  if (gone || dc == nullptr) return;
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT bars[4] = {{0, 0, clientWidth, picture.top},
                        {0, picture.bottom, clientWidth, clientHeight},
                        {0, picture.top, picture.left, picture.bottom},
                        {picture.right, picture.top, clientWidth, picture.bottom}};
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
  if (scale == 0) {
    StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left,
                  picture.bottom - picture.top, 0, 0, kScreenWidth, kScreenHeight,
                  &shown.pixels[0][0], reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS,
                  SRCCOPY);
  } else {
    SendRect(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  }
}

// Sends only the pixels that changed since the last present, in the rectangles that
// FindChangedAreas gathers them into; scaled down, where a screen pixel has no rectangle of its
// own, the whole picture when any changed.
void Win32Display::Window::Present() {
  if (gone || !screen->AnyDirty()) return;
  const int count =
      FindChangedAreas(*screen, shown, areas, scale == 0 ? 0 : kRectPixels / (scale * scale));
  screen->ClearDirty();
  if (count == 0) return;
  if (scale == 0) {
    PaintAll();
  } else {
    for (int i = 0; i < count; ++i)
      SendRect(areas[i].x0, areas[i].y0, areas[i].x1, areas[i].y1);
  }
  GdiFlush();
  // A look at the message queue, taking nothing: wine hands what was drawn to the X server when
  // the program looks for messages, otherwise only every few tens of milliseconds.
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// Desktop fullscreen on the window's monitor, and back to the window's place before.
void Win32Display::Window::ToggleFullscreen() {
  fullscreen = !fullscreen;
  if (fullscreen) {
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    SetWindowLongPtrW(hwnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrW(hwnd, GWL_STYLE, kOwnStyle | WS_VISIBLE);
    SetWindowPlacement(hwnd, &placement);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
}

// The window's messages. Nothing here throws or ends the program: a message may come from
// inside Windows' own calls. Requests are raised, and the program acts on them between frames.
LRESULT Win32Display::Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      PaintAll();
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && place.kind != Win32Place::kPreview) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      if (OwnWindow()) RequestClose();
      if (Saver()) EndSaver();
      return 0;
    case WM_DESTROY:
      gone = true;
      // Only the preview's window takes ours with it.
      if (place.kind == Win32Place::kPreview) EndSaver();
      return 0;
    default:
      break;
  }
  if (Saver()) {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN:
        EndSaver();
        return 0;
      case WM_MOUSEMOVE: {
        POINT at{};
        GetCursorPos(&at);
        if (std::abs(at.x - mouseStart.x) > kMouseSlack ||
            std::abs(at.y - mouseStart.y) > kMouseSlack)
          EndSaver();
        return 0;
      }
      case WM_ACTIVATEAPP:
        if (wParam == FALSE) EndSaver();
        break;
      case WM_SYSCOMMAND:
        // No other screensaver on top of this one, no menu.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (OwnWindow()) {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        const unsigned vk = static_cast<unsigned>(wParam);
        const KeyModifiers mods = HeldModifiers();
        const bool repeat = (lParam & (1 << 30)) != 0;
        if (IsBreakKey(vk, mods)) {
          RaiseBreak();
        } else if (IsFullscreenToggle(vk, mods)) {
          if (!repeat) ToggleFullscreen();
        } else if (IsCloseKey(vk, mods)) {
          break;  // Windows closes the window
        } else if (const auto press = TranslateKeyDown(vk, mods)) {
          PushKey(*press);
        }
        // F10 and Alt would otherwise open the window's menu, which takes the next keys.
        return 0;
      }
      case WM_CHAR:
        if (const auto press = TranslateChar(static_cast<unsigned>(wParam))) PushKey(*press);
        return 0;
      case WM_SYSCHAR:
        return 0;  // Alt with a key: the key-down gave it; no beep
      case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

Win32Display::Win32Display(Win32Place place) : place_(place) {}

Win32Display::~Win32Display() {
  Close();
}

bool Win32Display::Open(Screen& screen) {
  if (window_ != nullptr) return true;
  failure_.clear();
  if (!RegisterWindowClass()) {
    failure_ = "Windows could not register the window's class (" + ErrorText(GetLastError()) + ")";
    return false;
  }
  auto w = std::make_unique<Window>();
  w->place = place_;
  w->screen = &screen;
  BITMAPINFOHEADER& header = w->bitmap.header;
  header.biSize = sizeof header;
  header.biWidth = kScreenWidth;
  header.biHeight = -kScreenHeight;  // top-down, as the screen's rows are
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  header.biClrUsed = kColorCount;
  for (int i = 0; i < kColorCount; ++i) {
    const Rgb& c = kPalette[static_cast<size_t>(i)];
    w->bitmap.colors[i] = {c.b, c.g, c.r, 0};
  }
  std::memcpy(w->shown.pixels, screen.pixels, sizeof w->shown.pixels);
  screen.ClearDirty();

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND hwnd = nullptr;
  switch (place_.kind) {
    case Win32Place::kOwnWindow: {
      // The largest whole factor at which the window, frame and all, fits the desktop's work
      // area; centred in it.
      RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      RECT frame{};
      for (int scale = 1;; ++scale) {
        RECT r{0, 0, kScreenWidth * scale, kScreenHeight * scale};
        AdjustWindowRectEx(&r, kOwnStyle, FALSE, 0);
        if (scale > 1 && (r.right - r.left > work.right - work.left ||
                          r.bottom - r.top > work.bottom - work.top))
          break;
        frame = r;
      }
      const int width = frame.right - frame.left, height = frame.bottom - frame.top;
      const int x = work.left + std::max<LONG>(0, (work.right - work.left - width) / 2);
      const int y = work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2);
      hwnd = CreateWindowExW(0, kWindowClass, kTitle, kOwnStyle, x, y, width, height, nullptr,
                             nullptr, instance, w.get());
      break;
    }
    case Win32Place::kFullScreen:
      GetCursorPos(&w->mouseStart);
      hwnd = CreateWindowExW(WS_EX_TOPMOST, kWindowClass, kTitle, WS_POPUP, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                             nullptr, instance, w.get());
      break;
    case Win32Place::kPreview: {
      w->parent = reinterpret_cast<HWND>(place_.parent);
      RECT r{};
      if (!IsWindow(w->parent) || !GetClientRect(w->parent, &r)) {
        failure_ =
            "there is no window " + std::to_string(place_.parent) + " to show the preview in";
        return false;
      }
      hwnd = CreateWindowExW(0, kWindowClass, kTitle, WS_CHILD, 0, 0, r.right, r.bottom, w->parent,
                             nullptr, instance, w.get());
      break;
    }
  }
  if (hwnd == nullptr) {
    failure_ = "Windows could not make a window (" + ErrorText(GetLastError()) + ")";
    return false;
  }
  w->hwnd = hwnd;
  w->dc = GetDC(hwnd);
  SetStretchBltMode(w->dc, COLORONCOLOR);  // nearest pixel, no blending
  RECT client{};
  GetClientRect(hwnd, &client);
  w->Layout(client.right, client.bottom);
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
    refreshNs_ = kNsPerSecond / mode.dmDisplayFrequency;
  window_ = std::move(w);
  ShowWindow(hwnd, SW_SHOW);
  if (place_.kind != Win32Place::kPreview) SetForegroundWindow(hwnd);
  window_->PaintAll();
  return true;
}

void Win32Display::Close() {
  if (window_ == nullptr) return;
  Window& w = *window_;
  // The messages of its own destruction (WM_DESTROY, the activation passing to another program)
  // are not the screensaver's endings: they go to the system's procedure alone.
  SetWindowLongPtrW(w.hwnd, GWLP_USERDATA, 0);
  if (!w.gone && IsWindow(w.hwnd)) {
    ReleaseDC(w.hwnd, w.dc);
    DestroyWindow(w.hwnd);
  }
  window_.reset();
}

void Win32Display::Pump() {
  if (window_ == nullptr) return;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Window& w = *window_;
  if (w.place.kind == Win32Place::kPreview) {
    if (!IsWindow(w.parent)) {
      w.gone = true;
      EndSaver();
      return;
    }
    // The preview follows its window's size.
    RECT r{};
    if (GetClientRect(w.parent, &r) && (r.right != w.clientWidth || r.bottom != w.clientHeight))
      SetWindowPos(w.hwnd, nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Display::Present() {
  if (window_ != nullptr) window_->Present();
}

}  // namespace platform::win32

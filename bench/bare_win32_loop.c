/* The Windows show's floor: a bare Win32 window of the size the show's window opens at (the
 * largest whole multiple of 640 x 480 that fits the desktop's work area, frame and all), which 50
 * times a second changes one small square (8 x 8 screen pixels) of the same 8-bit bitmap with the
 * sixteen colours, sends that rectangle alone through StretchDIBits in COLORONCOLOR mode, and
 * takes its messages, as the show's window does. It sleeps on a high-resolution waitable timer,
 * as the show's clock does. bench_wine_window.sh runs it in turns with the show under wine; the
 * window's close ends it. Cross-built by that script with mingw-w64. */
#include <windows.h>

enum { kWidth = 640, kHeight = 480, kSquare = 8 };

static unsigned char pixels[kHeight][kWidth];

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
  (void)previous;
  (void)line;
  (void)show;
  WNDCLASSW c = {0};
  c.style = CS_OWNDC;
  c.lpfnWndProc = Procedure;
  c.hInstance = instance;
  c.lpszClassName = L"Floor";
  RegisterClassW(&c);
  RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int scale = 1;
  RECT frame = {0, 0, kWidth, kHeight};
  for (int s = 1;; ++s) {
    RECT r = {0, 0, kWidth * s, kHeight * s};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (s > 1 &&
        (r.right - r.left > work.right - work.left || r.bottom - r.top > work.bottom - work.top))
      break;
    scale = s;
    frame = r;
  }
  HWND window = CreateWindowExW(0, L"Floor", L"Floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, work.left,
                                work.top, frame.right - frame.left, frame.bottom - frame.top, NULL,
                                NULL, instance, NULL);
  if (window == NULL) return 1;
  HDC dc = GetDC(window);
  SetStretchBltMode(dc, COLORONCOLOR);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[16];
  } bitmap = {{sizeof(BITMAPINFOHEADER), kWidth, -kSquare, 1, 8, BI_RGB, 0, 0, 0, 16, 0}, {{0}}};
  for (int i = 0; i < 16; ++i) {
    const BYTE low = (i & 8) ? 0x55 : 0, high = (i & 8) ? 0xFF : 0xAA;
    bitmap.colors[i].rgbBlue = (i & 1) ? high : low;
    bitmap.colors[i].rgbGreen = (i & 2) ? high : low;
    bitmap.colors[i].rgbRed = (i & 4) ? high : low;
  }
  HANDLE timer = CreateWaitableTimerExW(NULL, NULL, 0x00000002, TIMER_ALL_ACCESS);
  LARGE_INTEGER due;
  GetSystemTimeAsFileTime((FILETIME*)&due);
  for (unsigned frameCount = 0;; ++frameCount) {
    MSG message;
    while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return 0;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const int x = (int)(frameCount * 37 % (kWidth - kSquare));
    const int y = (int)(frameCount * 23 % (kHeight - kSquare));
    for (int row = y; row < y + kSquare; ++row)
      for (int column = x; column < x + kSquare; ++column)
        pixels[row][column] = (unsigned char)(frameCount & 1 ? 11 : 9);
    StretchDIBits(dc, x * scale, y * scale, kSquare * scale, kSquare * scale, x, 0, kSquare,
                  kSquare, &pixels[y][0], (const BITMAPINFO*)&bitmap, DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    /* A look at the queue, as the show's present takes: wine hands the drawing to the X server. */
    PeekMessageW(&message, NULL, 0, 0, PM_NOREMOVE);
    due.QuadPart += 200000; /* 20 ms in 100 ns, on the wall clock: absolute */
    if (timer != NULL && SetWaitableTimerEx(timer, &due, 0, NULL, NULL, NULL, 0))
      WaitForSingleObject(timer, INFINITE);
    else
      Sleep(20);
  }
}

// The graphics kernel: the screen's open/close life, its error code, and drawing in its colours.
//
// Order of use: register the built-in display driver, InitGraph, read the error code; then clear,
// set colours and fill, draw lines, pixels and filled ellipses; at the end close. The kernel owns
// the one Screen of the program and opens the display backend chosen with UseDisplay, which shows
// that screen. Drawing changes the screen at once; nothing is buffered.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/raster.h"
#include "platform/screen.h"

namespace platform {

inline constexpr int kDriverVga = 9;
inline constexpr int kModeVgaHi = 2;  // 640 x 480, 16 colours

// Error codes of the kernel.
inline constexpr int kGrOk = 0;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrNoDriver = -3;
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrInvalidMode = -10;
inline constexpr int kGrError = -11;

// A display driver that is part of the program. Registering checks its name and signature.
struct DisplayDriver {
  const char* name;
  uint32_t signature;
  int number;  // the driver number it answers to in InitGraph
};
inline constexpr uint32_t kDriverSignature = 0x50454C4Du;
extern const DisplayDriver kEgaVgaDriver;

// Registers a built-in driver: its number (0 or more) on success; otherwise a negative code that
// also stays pending: kGrInvalidDriver for a driver that is not acceptable, kGrError while the
// screen is open.
int RegisterDriver(const DisplayDriver& driver);
int RegisterBuiltinDriver();

// Opens the graphics screen with a registered driver; the outcome is read with GraphResult. On
// success the screen is clear, drawing colour 15, solid fill in colour 15.
void InitGraph(int driver, int mode, const char* driverPath);

// After an InitGraph that found no display: the backend's line of help (Display::OpenFailure).
std::string DisplayFailure();

// The pending error code; reading it resets it to 0.
int GraphResult();
std::string GraphErrorText(int code);

// Back to the text console; the kernel is closed again, and a driver must be registered anew.
// Nothing happens when the screen is not open.
void CloseGraph();
bool GraphicsOpen();

// The screen and the kernel's two colours. The show draws a few thousand times a frame, so the
// drawing calls below are inline and reach them directly.
namespace kernel_state {
struct Pens {
  uint8_t drawColor = 15;  // lines and ellipse outlines
  uint8_t fillColor = 15;  // ellipse interiors
};
extern Pens pens;
extern Screen screen;
}  // namespace kernel_state

void ClearDevice();
inline void SetColor(int color) {
  kernel_state::pens.drawColor = static_cast<uint8_t>(color & 15);
}
inline constexpr int kSolidFill = 1;
void SetFillStyle(int pattern, int color);
inline void Line(int x1, int y1, int x2, int y2) {
  RasterLine(kernel_state::screen, x1, y1, x2, y2, kernel_state::pens.drawColor);
}
inline void PutPixel(int x, int y, int color) {
  RasterPixel(kernel_state::screen, x, y, static_cast<uint8_t>(color & 15));
}
void FillEllipse(int cx, int cy, int rx, int ry);

// The screen and the backend that shows it.
inline Screen& TheScreen() {
  return kernel_state::screen;
}
void UseDisplay(Display* display);  // the backend InitGraph opens
Display* ActiveDisplay();           // the backend showing the screen; nullptr while it is closed

// Back to the state before the first registration: closed, no driver, no error pending.
void ResetGraphics();

}  // namespace platform

/*
 * Runs the open and close life of the graphics screen and keeps one pending error code.
 * RegisterDriver stores a driver, InitGraph checks it and opens a backend on the shared screen,
 * and CloseGraph takes back both. A failure stays in `kernel` until GraphResult collects it or a
 * later outcome replaces it.
 */
#include "platform/graphics.h"

#include <cstring>

#include "platform/headless_display.h"
#include "platform/raster.h"

namespace platform {

namespace kernel_state {
Pens pens;
Screen screen;
}  // namespace kernel_state

const DisplayDriver kEgaVgaDriver = {"EGAVGA", kDriverSignature, kDriverVga};

namespace {

struct Kernel {
  const DisplayDriver* driver = nullptr;
  bool open = false;
  int error = kGrOk;
  Display* backend = nullptr;
  // Kept apart from `backend`, so that a UseDisplay call while the screen is open does not change
  // which backend CloseGraph closes.
  Display* openBackend = nullptr;
  std::string displayFailure;  // why the last InitGraph found no display
};

Kernel kernel;
HeadlessDisplay headless;
using kernel_state::pens;
using kernel_state::screen;

uint8_t Index(int color) {
  // The low four bits make a palette index of any int: 16 gives 0, -1 gives 15.
  return static_cast<uint8_t>(color & 15);
}

}  // namespace

int RegisterDriver(const DisplayDriver& driver) {
  if (kernel.open) return kernel.error = kGrError;
  if (driver.signature != kDriverSignature || driver.name == nullptr || driver.number < 0) {
    return kernel.error = kGrInvalidDriver;
  }
  // Only the address is kept, so the driver must outlive its registration.
  kernel.driver = &driver;
  return driver.number;
}

int RegisterBuiltinDriver() {
  return RegisterDriver(kEgaVgaDriver);
}

void InitGraph(int driver, int mode, const char* driverPath) {
  (void)driverPath;  // the driver is part of the program; nothing is loaded from disk
  if (kernel.open) {
    kernel.error = kGrError;
    return;
  }
  if (kernel.driver == nullptr || kernel.driver->number != driver) {
    kernel.error = kGrNoDriver;
    return;
  }
  if (mode != kModeVgaHi) {
    kernel.error = kGrInvalidMode;
    return;
  }
  screen.Clear();
  Display* backend = kernel.backend != nullptr ? kernel.backend : &headless;
  // When this fails, the driver stays registered and the kernel closed, so InitGraph can be tried
  // again as it is.
  if (!backend->Open(screen)) {
    kernel.error = kGrNotDetected;
    kernel.displayFailure = backend->OpenFailure();
    return;
  }
  kernel.openBackend = backend;
  kernel.open = true;
  pens = {};
  kernel.error = kGrOk;
}

std::string DisplayFailure() {
  return kernel.displayFailure;
}

int GraphResult() {
  const int code = kernel.error;
  // A second call in a row gives kGrOk, so a caller that needs the code twice must keep it.
  kernel.error = kGrOk;
  return code;
}

std::string GraphErrorText(int code) {
  switch (code) {
    case kGrOk:
      return "No error";
    case kGrNotDetected:
      return "No graphics display found";
    case kGrNoDriver:
      return "Display driver not registered";
    case kGrInvalidDriver:
      // The driver is built in, so no driver file name is set: the brackets stay empty.
      return "Invalid device driver file ()";
    case kGrInvalidMode:
      return "Display mode not supported by the driver";
    case kGrError:
      return "Graphics error";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

void CloseGraph() {
  if (!kernel.open) return;
  kernel.openBackend->Close();
  kernel.openBackend = nullptr;
  kernel.open = false;
  kernel.driver = nullptr;
}

bool GraphicsOpen() {
  return kernel.open;
}

void ClearDevice() {
  screen.Clear();
}

void SetFillStyle(int pattern, int color) {
  // Only the solid pattern is used; an empty pattern fills with the background.
  pens.fillColor = pattern == 0 ? 0 : Index(color);
}

void FillEllipse(int cx, int cy, int rx, int ry) {
  RasterFilledEllipse(screen, cx, cy, rx, ry, pens.fillColor, pens.drawColor);
}

void UseDisplay(Display* display) {
  kernel.backend = display;
}

Display* ActiveDisplay() {
  return kernel.openBackend;
}

void ResetGraphics() {
  // Comes before the wipe, which would lose the pointer to the open backend.
  CloseGraph();
  Display* backend = kernel.backend;
  kernel = Kernel{};
  // The choice made with UseDisplay survives the reset; the driver, error and failure text do not.
  kernel.backend = backend;
  pens = {};
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  // After the pixels are zeroed, the record of changes is emptied too, so the reset itself leaves
  // nothing to present.
  screen.ClearDirty();
}

}  // namespace platform

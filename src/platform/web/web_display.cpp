#include "platform/web/web_display.h"

#include <emscripten.h>

#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/runtime.h"
#include "platform/web/web_keys.h"

namespace platform {

namespace {

// The page's requests (web_take_request).
constexpr int kRequestStop = 1;  // stop the run, which the page then starts again
constexpr int kRequestEnd = 2;   // the End control: end the show as Q does

// The canvas's pixels as the page's image data reads them: red, green, blue, alpha bytes.
alignas(16) uint32_t rgba[kScreenHeight][kScreenWidth];

// Palette index (any byte; only its low four bits count) to an RGBA pixel, little-endian.
uint32_t table[256];

void FillTable() {
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = kPalette[static_cast<size_t>(i & 15)];
    table[i] =
        0xFF000000u | static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.g) << 8 | c.r;
  }
}

// clang-format off
EM_JS(int, web_open_canvas, (const void* pixels, int width, int height), {
  const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  return Module.page.openCanvas(data, width, height) ? 1 : 0;
});
EM_JS(void, web_put_rect, (int x, int y, int w, int h), {
  Module.page.putRect(x, y, w, h);
});
EM_JS(void, web_close_canvas, (), {
  Module.page.closeCanvas();
});
// The next key event the page queued: its modifiers (web_keys.h), -1 when there is none; its key
// and code values are written into the two buffers.
EM_JS(int, web_next_key, (char* key, int keySize, char* code, int codeSize), {
  const event = Module.page.nextKey();
  if (event === undefined) return -1;
  stringToUTF8(event.key, key, keySize);
  stringToUTF8(event.code, code, codeSize);
  return event.mods;
});
// What the page asks of the running show: 0 nothing, kRequestStop, kRequestEnd.
EM_JS(int, web_take_request, (), {
  return Module.page.takeRequest();
});
// clang-format on

}  // namespace

bool WebDisplay::Open(Screen& screen) {
  FillTable();
  if (web_open_canvas(rgba, kScreenWidth, kScreenHeight) == 0) return false;
  screen_ = &screen;
  screen.MarkAllDirty();
  Present();
  return true;
}

void WebDisplay::Close() {
  if (screen_ == nullptr) return;
  screen_ = nullptr;
  web_close_canvas();
}

void WebDisplay::Pump() {
  if (screen_ == nullptr) return;
  const int request = web_take_request();
  if (request == kRequestStop) EndProgram(kStoppedByPage);
  if (request == kRequestEnd) RequestClose();
  char key[32], code[32];
  for (int mods; (mods = web_next_key(key, sizeof key, code, sizeof code)) >= 0;) {
    if (IsWebBreakKey(key, code, mods)) {
      RaiseBreak();
    } else if (const auto press = TranslateWebKey(key, code, mods)) {
      PushKey(*press);
    }
  }
}

void WebDisplay::Present() {
  if (screen_ == nullptr) return;
  Screen& screen = *screen_;
  if (!screen.AnyDirty()) return;
  // One rectangle for each dirty band of rows, converted and put into the canvas.
  ForEachDirtySpan(screen, [&](int band, int x0, int x1) {
    const int y0 = band * kBandRows;
    for (int y = y0; y < y0 + kBandRows; ++y) {
      const uint8_t* src = &screen.pixels[y][0];
      uint32_t* dst = &rgba[y][0];
      for (int x = x0; x <= x1; ++x)
        dst[x] = table[src[x]];
    }
    web_put_rect(x0, y0, x1 - x0 + 1, kBandRows);
  });
  screen.ClearDirty();
}

void WebDisplay::FrameEnded() {
  if (screen_ == nullptr) return;
  ++framesDone_;
  if (framesDone_ == 1 && onShowStarted != nullptr) onShowStarted();
  if (framesDone_ == frameLimit_) {
    Present();
    EndProgram(kStoppedByPage);
  }
}

}  // namespace platform

#include "app/frame_loop.h"

#include <cmath>

#include "app/frame.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/waits.h"

namespace app {

namespace {
constexpr uint8_t kEsc = 27;
}

uint8_t KeyOfFrame() {
  if (!platform::KeyPressed()) return 0;
  const uint8_t key = platform::ReadKey();
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

void PaceFrame(double lastFrameTime) {
  const int frameDelay = config::settings.frameDelay;
  if (frameDelay <= 0) return;
  platform::BeginWait();
  while (std::fabs(platform::ClockSeconds() - lastFrameTime) * 100 < frameDelay)
    platform::Idle();
}

void RunFrameLoop() {
  double lastFrameTime = 0;
  for (;;) {
    RunFrame();
    PaceFrame(lastFrameTime);
    lastFrameTime = platform::ClockSeconds();
    platform::EndOfFrame();
    const uint8_t key = KeyOfFrame();
    if (key == 'Q' || key == kEsc || platform::CloseRequested()) return;
  }
}

}  // namespace app

#include "app/frame_loop.h"

#include <cstdlib>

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

void PaceFrame(platform::HourTime lastFrameTime) {
  const int frameDelay = config::settings.frameDelay;
  if (frameDelay <= 0) return;
  platform::BeginWait();
  // |reading - lastFrameTime| x 100 >= frameDelay, in whole hundredths.
  while (std::abs(platform::ClockSeconds().hundredths - lastFrameTime.hundredths) < frameDelay)
    platform::Idle();
}

void RunFrameLoop() {
  platform::HourTime lastFrameTime{};  // 0 before the first frame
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

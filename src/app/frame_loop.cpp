#include "app/frame_loop.h"

#include <algorithm>
#include <cstdlib>

#include "app/frame.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/waits.h"

namespace app {

namespace {
constexpr uint8_t kEsc = 27;
constexpr int32_t kHundredthsPerHour = 360000;
}  // namespace

uint8_t KeyOfFrame() {
  if (!platform::KeyPressed()) return 0;
  const uint8_t key = platform::ReadKey();
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

void PaceFrame(platform::HourTime lastFrameTime) {
  const int frameDelay = config::settings.frameDelay;
  if (frameDelay <= 0) return;
  platform::BeginWait();
  const int32_t last = lastFrameTime.hundredths;
  for (;;) {
    // |reading - lastFrameTime| x 100 >= frameDelay, in whole hundredths.
    const int32_t now = platform::ClockSeconds().hundredths;
    if (std::abs(now - last) >= frameDelay) return;
    // No reading before frameDelay hundredths past the last frame's can end the wait, except at
    // the turn of the hour, where the reading falls back to 0 and the difference jumps. So the
    // pause runs to the first of the two (at least a hundredth on: now < last + frameDelay).
    const int32_t until = std::min(last + frameDelay, kHundredthsPerHour);
    platform::Idle(std::min<int32_t>(until - now, platform::kMaxIdleHundredths));
  }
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

/*
 * Keeps the opened screen and clears its dirty record on each Present.
 */
#include "platform/display.h"

namespace platform {

bool HeadlessDisplay::Open(Screen& screen) {
  screen_ = &screen;
  return true;
}

void HeadlessDisplay::Present() {
  if (screen_ != nullptr) screen_->ClearDirty();
}

}  // namespace platform

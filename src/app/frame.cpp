#include "app/frame.h"

#include "config/settings.h"
#include "show/records.h"
#include "show/shell_lifecycle.h"

namespace app {

void CountGravity() {
  show::gravityTick = static_cast<uint16_t>(show::gravityTick + 1);
  if (show::gravityTick >= config::GravityEvery(config::settings)) show::gravityTick = 0;
}

void RunFrame() {
  CountGravity();
  show::StepShow();
}

}  // namespace app

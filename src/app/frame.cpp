/*
 * Advances the show one frame, counting gravity before the shells step.
 */
#include "app/frame.h"

#include "show/gravity.h"
#include "show/shell_lifecycle.h"

namespace app {

void RunFrame() {
  show::CountGravity();
  show::StepShow();
}

}  // namespace app

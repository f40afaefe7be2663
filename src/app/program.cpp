#include "app/program.h"

#include "app/frame_loop.h"
#include "app/shutdown.h"
#include "platform/runtime.h"

namespace app {

int RunProgram(const StartOptions& options) {
  try {
    StartUp(options);
    RunFrameLoop();
    return ShutDown();
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace app

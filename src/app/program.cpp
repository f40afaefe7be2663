/*
 * Runs start-up, frame loop and ending inside one try block, so a ProgramEnd thrown from any of
 * them becomes the returned exit code.
 */
#include "app/program.h"

#include "app/frame_loop.h"
#include "app/shutdown.h"
#include "platform/runtime.h"

namespace app {

int RunProgram(const StartOptions& options, Finish finish) {
  try {
    StartUp(options);
    RunFrameLoop();
    return finish == Finish::kBanner ? ShutDown() : 0;
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace app

#include "app/saver.h"

#include "app/frame_loop.h"
#include "app/startup.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace app {

int RunSaver(const std::string& configPath) {
  try {
    StartUp({configPath, std::nullopt});
    RunFrameLoop();
  } catch (const platform::ProgramEnd& end) {
    platform::CloseGraph();
    return end.exitCode;
  }
  platform::CloseGraph();
  return 0;
}

}  // namespace app

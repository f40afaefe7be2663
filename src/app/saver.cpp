#include "app/saver.h"

#include "app/frame_loop.h"
#include "app/startup.h"
#include "platform/runtime.h"

namespace app {

int RunSaver(const std::string& configPath) {
  try {
    StartUp({configPath, std::nullopt});
    RunFrameLoop();
    return 0;
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
}

}  // namespace app

/*
 * Passes the path to RunProgram with kQuiet, so a user's exit returns 0 without ShutDown.
 */
#include "app/saver.h"

#include "app/program.h"

namespace app {

int RunSaver(const std::string& configPath) {
  return RunProgram({configPath, std::nullopt}, Finish::kQuiet);
}

}  // namespace app

// pelmorix-record.exe: the show recorded headless, as raw video or an animated GIF (recorder/),
// on Windows. Its arguments come as Windows has them, so that file names in any language work;
// its outputs are written byte for byte, the same as on every other system.
#include <string>
#include <vector>

#include "platform/standard_streams.h"
#include "platform/terminal_device.h"
#include "platform/win32/system/command_line.h"
#include "recorder/recorder.h"

int main() {
  // A standard output that the program that started this one did not give is told as closed.
  const platform::ClosedStreams closed = platform::HoldClosedStandardStreams();
  std::vector<std::string> args = platform::win32::CommandLineArguments();
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  return recorder::RunRecorder(static_cast<int>(args.size()), argv.data(),
                               {closed.output ? -1 : 1, 2, platform::IsTerminalDevice(2)});
}

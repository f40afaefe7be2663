// pelmorix-record: the show recorded headless, as raw video or an animated GIF (recorder/).
#include <unistd.h>

#include <csignal>

#include "platform/standard_streams.h"
#include "recorder/recorder.h"

int main(int argc, char** argv) {
  // Before anything is opened: a recording must not take the number of a closed stream.
  const platform::ClosedStreams closed = platform::HoldClosedStandardStreams();
  // A closed pipe is a write error that the recorder reports, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  return recorder::RunRecorder(
      argc, argv, {closed.output ? -1 : STDOUT_FILENO, STDERR_FILENO, isatty(STDERR_FILENO) == 1});
}

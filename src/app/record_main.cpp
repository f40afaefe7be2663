// pelmorix-record: the show recorded headless, as raw video or an animated GIF (recorder/).
#include <unistd.h>

#include <csignal>

#include "recorder/recorder.h"

int main(int argc, char** argv) {
  // A closed pipe is a write error that the recorder reports, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  return recorder::RunRecorder(argc, argv,
                               {STDOUT_FILENO, STDERR_FILENO, isatty(STDERR_FILENO) == 1});
}

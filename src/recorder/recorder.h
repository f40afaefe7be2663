// pelmorix-record: the show without a window, recorded frame by frame.
//
// The same start-up and the same frame as the show, on the headless screen, with a clock that
// never really waits (the flash's delay passes at once) and no keyboard. After each frame the
// screen goes to the chosen recordings: raw RGB video, an animated GIF, or both. With a seed the
// recording is the same, byte for byte, every time.
//
// Exit codes: 0 success; 2 a bad command line (the usage line on standard error); 3 an output
// that cannot be created or written (a message naming it on standard error); and a configuration
// failure ends with the show's own message and code: 1 for "Cannot read Config file.", 106 for a
// malformed number, the system's error number for a failed read. The recorder writes those
// messages on standard error, since standard output may carry the video.
#pragma once

#include "platform/standard_streams.h"

namespace recorder {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutput = 3;

// Where the recorder writes besides its files: `out` for --settings, --help and the name "-" (-1
// when standard output is closed),
// `err` for messages, the seed and the progress line (shown only when `errIsTerminal`).
struct Streams {
  int out = platform::kStandardOutput;
  int err = platform::kStandardError;
  bool errIsTerminal = false;
};

// Runs the recorder on `argv` (argv[0] is the program); returns the exit code.
int RunRecorder(int argc, char** argv, const Streams& streams);

}  // namespace recorder

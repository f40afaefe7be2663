// The standard streams of a program started with some of them closed (`>&-`, `2>&-`).
//
// A closed number is the first one the next open() returns: the X connection, the configuration
// file or a recording would become "standard output", and the banner or a message would land in
// it. Each program's main calls HoldClosedStandardStreams before it opens anything. One file for
// each system: posix/standard_streams.cpp, win32/system/standard_streams.cpp (where the C runtime
// holds the numbers itself, and a standard handle that is missing is told as closed).
#pragma once

namespace platform {

// The standard streams' numbers.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Puts /dev/null, opened the other way round, on each of standard input, output and error that is
// closed: the number is taken, and a read or write of it still fails as on a closed stream
// (EBADF). Returns which were closed (on Windows: which handles lead nowhere).
ClosedStreams HoldClosedStandardStreams();

}  // namespace platform

// The progress line of a long recording on a terminal: how far it is, how long it has taken and
// about how long the rest will take at the same pace, as "frame 120 of 1500, 0:02 elapsed,
// about 0:23 left". The recorder writes it after a carriage return, renewed every kProgressEvery
// frames, and clears it when the recording ends.
#pragma once

#include <chrono>
#include <string>

namespace recorder {

// A recording this long shows its progress on a terminal, renewed every kProgressEvery frames.
inline constexpr int kProgressFrom = 250;
inline constexpr int kProgressEvery = 10;

// The line after `done` of `total` frames (1 <= done <= total) in `elapsed`.
std::string ProgressLine(int done, int total, std::chrono::milliseconds elapsed);

}  // namespace recorder

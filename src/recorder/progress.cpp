/*
 * Builds the one-line progress text of a recording, extrapolating the time left from the average
 * pace so far.
 */
#include "recorder/progress.h"

#include <cstdint>

namespace recorder {

namespace {

// "0:07", "12:34", "1:02:03": whole seconds.
std::string Duration(int64_t seconds) {
  const auto twoDigits = [](int64_t n) {
    std::string text = std::to_string(n);
    if (n < 10) text.insert(text.begin(), '0');
    return text;
  };
  // 3723 seconds give 1 hour, 62 % 60 = 2 minutes and 3 seconds: "1:02:03".
  const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
  std::string text = std::to_string(hours == 0 ? minutes : hours);
  if (hours != 0) text.append(":").append(twoDigits(minutes));
  return text.append(":").append(twoDigits(seconds % 60));
}

}  // namespace

// `done` must be at least 1, as it divides. 100 of 500 frames in 10000 ms leave 10000 * 400 / 100
// = 40000 ms, "0:40".
std::string ProgressLine(int done, int total, std::chrono::milliseconds elapsed) {
  const int64_t ms = elapsed.count();
  // The frames left at the pace so far, to the nearest second.
  const int64_t leftMs = ms * (total - done) / done;
  return "frame " + std::to_string(done) + " of " + std::to_string(total) + ", " +
         Duration(ms / 1000) + " elapsed, about " + Duration((leftMs + 500) / 1000) + " left";
}

}  // namespace recorder

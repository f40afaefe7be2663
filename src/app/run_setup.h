// The replaceable parts of one run of the show, chosen in one place.
//
// A run chooses its display backend, its clock, its random source and where console text goes,
// and starts from a closed graphics kernel, an empty keyboard and an idle show. The programs'
// entry points, the recorder, the tests and the benchmarks all make a RunSetup (or a HeadlessRun)
// for that, so that a new replaceable global of the platform is one edit here. When the run ends,
// the graphics screen is closed and the program's own choices are back.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless_display.h"
#include "platform/random.h"

namespace app {

struct RunChoice {
  platform::Display* display = nullptr;      // nullptr: the headless screen
  platform::Clock* clock = nullptr;          // nullptr: the system clock
  platform::RandomSource* random = nullptr;  // nullptr: the program's generator
  std::string* console = nullptr;            // nullptr: written on consoleFd; else caught here
  bool consoleIsTerminal = false;            // a caught console takes escape sequences
  int consoleFd = 1;                         // standard output; the screensaver's is 2
  std::string* notes = nullptr;              // nullptr: standard error; else caught here
};

class RunSetup {
 public:
  explicit RunSetup(const RunChoice& choice);
  ~RunSetup();
  RunSetup(const RunSetup&) = delete;
  RunSetup& operator=(const RunSetup&) = delete;
};

// A run with no window: nothing is shown, the clock moves only when a wait asks it to (the flash's
// delay passes at once), console text and notes are caught together, in the order written. The
// recorder and the tests of whole shows.
class HeadlessRun {
 public:
  explicit HeadlessRun(platform::RandomSource* random = nullptr)
      : setup_({.display = &display_,
                .clock = &clock_,
                .random = random,
                .console = &console_,
                .notes = &console_}) {}

  platform::ManualClock& clock() { return clock_; }
  // The console text and notes written so far, taken.
  std::string TakeConsole();

 private:
  platform::HeadlessDisplay display_;
  platform::ManualClock clock_;
  std::string console_;
  RunSetup setup_;  // last: made once the parts above exist, gone before they go
};

}  // namespace app

/*
 * Starts a run by resetting the state an earlier one may have left, then installing the caller's
 * choices, which it does not own; the destructor puts the defaults back.
 */
#include "app/run_setup.h"

#include <utility>

#include "platform/console.h"
#include "platform/end_watchdog.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/waits.h"
#include "show/gravity.h"
#include "show/records.h"

namespace app {

RunSetup::RunSetup(const RunChoice& choice) {
  platform::ResetGraphics();
  platform::ResetKeyboard();
  platform::ResetWaits();
  show::ResetShow();
  show::gravityTick = 0;
  platform::UseDisplay(choice.display);
  platform::UseClock(choice.clock);
  platform::UseRandomSource(choice.random);
  platform::CaptureConsole(choice.console, choice.consoleIsTerminal);
  platform::UseConsoleOutput(choice.consoleFd);
  platform::CaptureNotes(choice.notes);
}

RunSetup::~RunSetup() {
  // Comes first, while the run's own display is still the chosen one.
  platform::CloseGraph();
  // The program's end has come; a signal's watchdog would only cut the rest short.
  platform::DisarmEndWatchdog();
  platform::CaptureConsole(nullptr);
  platform::UseConsoleOutput(1);
  platform::CaptureNotes(nullptr);
  platform::UseRandomSource(nullptr);
  platform::UseClock(nullptr);
  platform::UseDisplay(nullptr);
}

std::string HeadlessRun::TakeConsole() {
  // Only the contents move out: the captures hold this string's address, so later text collects in
  // it again from empty.
  return std::exchange(console_, {});
}

}  // namespace app

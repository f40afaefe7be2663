#include "platform/keyboard.h"

#include <atomic>
#include <csignal>

#include "platform/console.h"
#include "platform/end_watchdog.h"
#include "platform/runtime.h"

namespace platform {

namespace {

KeyPress queue[kKeyQueueSize];
int head = 0;   // index of the oldest press
int count = 0;  // presses waiting
bool holding = false;
uint8_t heldScan = 0;
volatile std::sig_atomic_t breakRequested = 0;
// The break came from the terminal's own Ctrl-C, which the terminal may already have echoed.
volatile std::sig_atomic_t breakFromTerminal = 0;
bool closeRequested = false;
// The break's line is written once: by the program acting on the break, or by the end watchdog
// when the program could not.
std::atomic<bool> breakLineWritten{false};

// One ^C on the screen: a terminal that echoes control keys has shown it already, so it gets only
// the line end. Anywhere else the line is written whole.
const char* BreakLine() {
  return breakFromTerminal != 0 && TerminalEchoesControlKeys() ? "" : "^C";
}

void WriteBreakLineAtLast() {
  if (!breakLineWritten.exchange(true)) WriteLastLine(BreakLine());
}

}  // namespace

bool PushKey(KeyPress press) {
  if (count == kKeyQueueSize) return false;
  queue[(head + count) % kKeyQueueSize] = press;
  ++count;
  return true;
}

bool KeyPressed() {
  return breakRequested != 0 || holding || count > 0;
}

uint8_t ReadKey() {
  // The break acts here, between two frames.
  ActOnBreak();
  if (holding) {
    holding = false;
    return heldScan;
  }
  if (count == 0) return 0;
  const KeyPress press = queue[head];
  head = (head + 1) % kKeyQueueSize;
  --count;
  if (press.code == 0) {
    holding = true;
    heldScan = press.scan;
  }
  return press.code;
}

void ActOnBreak() {
  if (breakRequested == 0) return;
  // Drop what was typed and end the program.
  breakRequested = 0;
  count = 0;
  holding = false;
  if (!breakLineWritten.exchange(true)) WriteLine(BreakLine());
  EndProgram(255);
}

void RaiseBreak() {
  breakFromTerminal = 0;
  breakRequested = 1;
}

void RaiseConsoleBreak(bool fromTerminal) {
  breakFromTerminal = fromTerminal ? 1 : 0;
  breakRequested = 1;
  ArmEndWatchdog(255, WriteBreakLineAtLast);
}

void RequestClose() {
  closeRequested = true;
}
bool CloseRequested() {
  return closeRequested;
}

void ResetKeyboard() {
  head = 0;
  count = 0;
  holding = false;
  breakRequested = 0;
  breakFromTerminal = 0;
  breakLineWritten = false;
  closeRequested = false;
}

}  // namespace platform

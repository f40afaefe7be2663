// The key queue of PC text-mode keys, and the break key.
//
// A window backend turns its key events into key presses (sdl_keys.h); tests push them directly.
// A character key reads as its code; an extended key reads as 0 and, at the next reading, its PC
// scan code. The queue holds 15 presses; further presses are dropped until it has room.
//
// The break key (Ctrl+Break in the window, SIGINT in the terminal) raises a request that the next
// reading of a character acts on: the queue is emptied, "^C" and a line end are written, and the
// program ends with exit code 255. A Ctrl-C typed in a terminal that echoes control keys has
// already shown "^C" there, so then only the line end is written.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kKeyQueueSize = 15;

struct KeyPress {
  uint8_t code;  // the character; 0 for an extended key
  uint8_t scan;  // an extended key's second code
};

// Adds a press at the end of the queue: {code, 0} for a character key, {0, scan} for an
// extended key. False when the queue is full and the press is dropped.
bool PushKey(KeyPress press);

// True when a character can be read at once: a press waits, a second code is held, or a break
// request waits to be acted on. Removes nothing.
bool KeyPressed();

// The next character, once KeyPressed() has said that one is there (the frame loop reads a key
// only then, and never waits for one); 0 when there is none.
uint8_t ReadKey();

// When a break request waits, acts on it as the reading of a character does: empties the queue,
// writes "^C" and ends the program with exit code 255. For work that reads no keys for long.
void ActOnBreak();

// Raises the break request; safe to call from a signal handler.
void RaiseBreak();
// Raises it for the console's Ctrl-C, `fromTerminal` when the terminal's own (which the terminal
// may have echoed already), and arms the end watchdog: where the program cannot act on the break
// (waiting for a display server that does not answer), the watchdog writes the break's line and
// ends it with exit code 255 (end_watchdog.h). Safe to call from a signal handler.
void RaiseConsoleBreak(bool fromTerminal);
// Makes the console's Ctrl-C call RaiseConsoleBreak, and starts the end watchdog: the SIGINT
// handler on POSIX systems (posix/interrupt_break.cpp), the console's Ctrl+C and Ctrl+Break on
// Windows.
void CatchInterruptAsBreak();

// The window's close button: ends the show at the end of the frame, as Q does.
void RequestClose();
bool CloseRequested();

// Empties the queue and forgets a held code, a break request and a close request.
void ResetKeyboard();

}  // namespace platform

// Display backends: what shows the screen, and where the keys typed at it come from.
//
// THE SCREEN AND THE BACKEND
//   The show draws into one Screen of palette indices (screen.h); nothing else holds an image. A
//   backend only shows that array and hands back what the user types. The graphics kernel
//   (graphics.h) opens the chosen backend in InitGraph and closes it in CloseGraph; the waits
//   (waits.h) call the rest, and decide when: they take the window's events at most every
//   EventsEveryNs and present before each wait and once a refresh (RefreshNs) has passed at the
//   end of a frame.
//   Backends in this tree:
//     headless_display.h  shows nothing; the recorder and the tests
//     sdl/sdl_display.h   an SDL window, scaled by whole factors (the show)
//     web/web_display.h   a canvas in a web page, scaled by the page's style (emscripten)
//     win32/win32_display.h  a Win32 window through GDI (Windows): the show and the screensaver
//
// WHAT A BACKEND PROVIDES (the calls below)
//   Open     bring up the place that shows `screen`; false when there is none (no display), which
//            the program reports as "You must have a VGA to run this program", with OpenFailure
//            beside it on standard error: what the user can do, and the backend's own reason.
//   Close    take it down again; safe to call twice.
//   Pump     take the pending window events, and turn them into the key queue's terms:
//              a character key          PushKey({code, 0})       (keyboard.h)
//              an extended key          PushKey({0, scan code})  (read as 0, then the code)
//              the break key            RaiseBreak()             (acted on at the next key read)
//              the window's close       RequestClose()           (ends the show like Q)
//            A full queue drops the press; Pump does not wait for room.
//   Present  show what changed on the screen since the last present (Screen's dirty spans, then
//            ClearDirty); nothing when nothing changed.
//   RefreshNs  how long the display shows one picture (16.7 ms at 60 Hz).
//   EventsEveryNs  how often taking the events is worth what it costs: kEventsEveryMs on a
//            display server, 0 where they wait in the program's own memory (the page).
//   FrameEnded  after the end of each frame: what the backend's system needs beyond the events and
//            the present (the page counts the frames it was asked for); nothing by default.
//
// WHAT A BACKEND MUST NEVER DO
//   - block on the display's vertical retrace (vsync): the show paces itself by the clock, and a
//     blocking present would stretch every frame;
//   - allocate memory per frame, in Present, Pump or FrameEnded: the show runs without allocating
//     (a window may allocate when it is resized, which is not frame by frame);
//   - draw into the Screen or read it anywhere but in Present: the show owns it.
//
// HOW A PROGRAM CHOOSES ITS BACKEND
//   Before start-up the program's entry point makes the backend and hands it to UseDisplay()
//   (graphics.h), usually through app::RunSetup, which also chooses the clock, the random source
//   and the console. Without one the kernel opens a HeadlessDisplay. A new backend is a class that
//   fills in this interface, with its key table and, when its waits must yield to something, its
//   clock, in a folder of its own; see HACKING.md.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace platform {

// How often the waits (waits.h) take a display server's window events at the most, the end of a
// frame counting: that reads the server's connection a few times, many times what a clock reading
// costs, while the keys are read only once a frame; a key and the break still reach the show well
// within 100 ms.
inline constexpr int kEventsEveryMs = 40;

// A display's refresh when it says no other: 60 Hz.
inline constexpr int64_t kDefaultRefreshNs = 16666667;

class Display {
 public:
  virtual ~Display() = default;
  virtual bool Open(Screen& screen) = 0;
  virtual void Close() = 0;
  virtual void Pump() = 0;
  virtual void Present() = 0;
  virtual int64_t RefreshNs() const { return kDefaultRefreshNs; }
  virtual int64_t EventsEveryNs() const { return int64_t{kEventsEveryMs} * 1000000; }
  virtual void FrameEnded() {}
  // After a failed Open: a line of help for the user; empty when there is nothing to add.
  virtual std::string OpenFailure() const { return {}; }
};

}  // namespace platform

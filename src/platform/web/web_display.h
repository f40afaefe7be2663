// The page backend: the screen shown in a 640 x 480 canvas of a web page (emscripten).
//
// The canvas holds exactly the screen's pixels; the page's style scales it by a whole number with
// crisp pixels. Presenting converts only the changed spans of the screen (its dirty bands) through
// a palette table and puts just those rectangles into the canvas. Keys typed on the page become PC
// key presses in the key queue (web_keys.h); Ctrl+Break raises the break request.
//
// The page talks to the program through the script object `Module.page` (web/pelmorix-page.js):
// it opens and closes the canvas, queues the key events, and may ask the running show to stop, so
// that it can start it again with new settings, or to end as Q ends it (its End control). A stop
// ends the run with kStoppedByPage, as does the end of the frames the page asked for; the canvas
// then keeps the last frame.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace platform {

// The exit code of a run that the page stopped; the page starts the next one.
inline constexpr int kStoppedByPage = -1;

class WebDisplay final : public Display {
 public:
  bool Open(Screen& screen) override;
  void Close() override;
  // Moves the page's key events into the key queue, and acts on a stop or end request of the page.
  void Pump() override;
  void Present() override;
  // The page's events wait in the program's memory: taken at every chance, so that a key or the
  // page's stop acts at the next frame.
  int64_t EventsEveryNs() const override { return 0; }
  // Counts the frames: tells the page when the first is done, and ends the run after the frames
  // asked for, with the last one on the canvas.
  void FrameEnded() override;

  // The run ends after `frames` frames (0: it runs until the show ends).
  void StopAfterFrames(int frames) {
    frameLimit_ = frames;
    framesDone_ = 0;
  }
  // Called once the first frame of a run is done, when start-up has succeeded.
  void (*onShowStarted)() = nullptr;

 private:
  Screen* screen_ = nullptr;
  int frameLimit_ = 0;
  int framesDone_ = 0;
};

}  // namespace platform

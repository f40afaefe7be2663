// Presenting through memory shared with the X server (MIT-SHM): the window backend's way when
// SDL's driver is X11 and the server runs on this machine. Used by sdl_display.cpp, which sends
// through SDL's own window surface whenever Open says no.
//
// Through SDL's window surface every rectangle is a request of its own, which the server checks,
// clips and copies alone, and each update waits for the server. Here the program converts into
// shared memory, an image of the window's size, and a present is one request whatever the number
// of rectangles: the changed rectangles become the clip and their bounding box is put once
// (XShmPutImage), so that the server copies only the rectangles.
// A present does not wait for the server: the put asks for the server's completion event, and only
// the next write into the shared memory waits until the server has gone past it, which by then it
// almost always has.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Window;
struct SDL_Rect;
// Xlib's own types stay in the .cpp file.
struct _XDisplay;
struct _XGC;
struct _XImage;

namespace platform {

class X11Present {
 public:
  X11Present() = default;
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  // Makes the shared image for `window`, `width` x `height` window pixels, at least a screen of
  // `screenWidth` x `screenHeight`. Keeps what it has when nothing of that changed. False, with
  // nothing kept, when the window is not on an X server, the server cannot share memory with the
  // program (a remote one), or the window's pixels are not 32-bit true colour.
  bool Open(SDL_Window* window, int width, int height, int screenWidth, int screenHeight);
  void Close();
  bool IsOpen() const { return display_ != nullptr; }

  // The shared image drawn into: 32-bit pixels, Width() x Height(), rows `Pitch()` bytes apart.
  // Before writing into it call AwaitRead().
  uint8_t* Pixels() const { return pixels_; }
  ptrdiff_t Pitch() const { return pitch_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel value of a colour in the window's visual.
  uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) const;

  // Sends the given rectangles of the image (within it) to the window, or all of it when `rects`
  // is null. Returns once the requests are on their way; the server reads the shared memory after
  // that.
  void Send(const SDL_Rect* rects, int count);

  // Returns once the server has read what the last Send sent, so that the memory may be written
  // again: at once when its completion event has come, else once it comes. Meanwhile a request to
  // end the program or the break is acted on (it never blocks inside Xlib).
  void AwaitRead() {
    if (pending_ != 0) WaitForCompletion();
  }
  // Returns once the server has done everything sent so far.
  void Sync();

 private:
  bool OpenImage(int depth, void* visual);
  void WaitForCompletion();
  // Notes the put just made (request number `request`), which asked for a completion event, as
  // what AwaitRead waits for.
  void Pending(unsigned long request);

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  void* shm_ = nullptr;       // XShmSegmentInfo
  _XImage* image_ = nullptr;  // the shared memory as Xlib's image
  uint8_t* pixels_ = nullptr;
  ptrdiff_t pitch_ = 0;
  int width_ = 0, height_ = 0;   // the window's and the image's
  int completion_ = 0;           // the event type of a finished shared-memory put
  unsigned long pending_ = 0;    // the request whose completion AwaitRead waits for; 0: none
  unsigned long masks_[3] = {};  // red, green, blue
};

}  // namespace platform

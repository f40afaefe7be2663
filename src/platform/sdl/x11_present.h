// Presenting through memory shared with the X server (MIT-SHM): the window backend's way when
// SDL's driver is X11 and the server runs on this machine. Used by sdl_display.cpp, which sends
// through SDL's own window surface whenever Open says no.
//
// Through SDL's window surface every rectangle is a request of its own, which the server checks,
// clips and copies alone, and each update waits for the server. Here the program converts into
// shared memory, and a present is one request whatever the number of rectangles:
//   - an image of the window's size: the changed rectangles become the clip and their bounding
//     box is put once (XShmPutImage), so that the server copies only the rectangles;
//   - or, when asked, a pixmap of the screen's own size that the server enlarges into the window
//     (RENDER), each pixel a block: the program converts and touches a fraction of the bytes, the
//     server does more. The rectangles become the clip of the window's picture, and their box is
//     composited.
// A present does not wait for the server: the put (or, after a composite, a one-pixel put) asks
// for the server's completion event, and only the next write into the shared memory waits until
// the server has gone past it, which by then it almost always has.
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

  // Makes the shared memory for `window`, `width` x `height` window pixels, showing a screen of
  // `screenWidth` x `screenHeight`: an image of the window's size, or with `enlarge` a pixmap of
  // the screen's size shown at the largest whole factor that fits, centred. Keeps what it has when
  // nothing of that changed. False, with nothing kept, when the window is not on an X server, the
  // server cannot share memory with the program (a remote one), the window's pixels are not
  // 32-bit true colour, or, with `enlarge`, the factor is below 2 or the server lacks shared
  // pixmaps or RENDER.
  bool Open(SDL_Window* window, int width, int height, int screenWidth, int screenHeight,
            bool enlarge);
  void Close();
  bool IsOpen() const { return display_ != nullptr; }
  bool Enlarges() const { return pixmap_ != 0; }

  // The shared memory drawn into: 32-bit pixels, ImageWidth() x ImageHeight() (the window's size,
  // or the screen's when the server enlarges), rows `Pitch()` bytes apart. Before writing into it
  // call AwaitRead().
  uint8_t* Pixels() const { return pixels_; }
  ptrdiff_t Pitch() const { return pitch_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // The pixel value of a colour in the window's visual.
  uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) const;
  // The pixel value of the window around the enlarged screen.
  void SetBackground(uint32_t pixel) { background_ = pixel; }

  // Sends the given rectangles of the image (within it) to the window, or all of it (and, when
  // enlarged, the background around it) when `rects` is null. Returns once the requests are on
  // their way; the server reads the shared memory after that.
  void Send(const SDL_Rect* rects, int count);

  // Returns once the server has read what the last Send sent, so that the memory may be written
  // again: at once when its completion event has come, after one look at the connection when it
  // is there, else after a round trip.
  void AwaitRead() {
    if (pending_ != 0) WaitForCompletion();
  }
  // Returns once the server has done everything sent so far.
  void Sync();

 private:
  bool OpenImage(int depth, void* visual, int width, int height);
  bool OpenPixmap(int depth, void* visual, int screenWidth, int screenHeight);
  void SendEnlarged(const SDL_Rect* rects, int count);
  void WaitForCompletion();
  // Notes the put just made, which asked for a completion event, as what AwaitRead waits for.
  void Pending(unsigned long request);

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  void* shm_ = nullptr;       // XShmSegmentInfo
  _XImage* image_ = nullptr;  // the shared memory as Xlib's image
  uint8_t* pixels_ = nullptr;
  ptrdiff_t pitch_ = 0;
  int width_ = 0, height_ = 0;  // the window's
  int imageWidth_ = 0, imageHeight_ = 0;
  int completion_ = 0;         // the event type of a finished shared-memory put
  unsigned long pending_ = 0;  // the request whose completion AwaitRead waits for; 0: none
  // When enlarged: the factor and where the screen lies in the window, the shared pixmap and the
  // pictures of it and of the window, and a pixmap of one pixel that a put with a completion
  // event goes to after each composite.
  int scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  unsigned long pixmap_ = 0, source_ = 0, target_ = 0, marker_ = 0;
  uint32_t background_ = 0;
  unsigned long masks_[3] = {};  // red, green, blue
};

}  // namespace platform

// Presenting straight to the X server: the window backend's way when SDL's driver is X11 and the
// server shares memory with the program (MIT-SHM). Used by sdl_display.cpp, which falls back to
// SDL's own window surface whenever Open says no.
//
// SDL's window surface sends each rectangle in a request of its own, and the server sets up a
// copy for every one. Here the window's pixels lie in a shared-memory image of the window's size;
// a present makes the changed rectangles the clip of a graphics context and puts their bounding
// box in one request, so the server copies the rectangles with no request of their own; then it
// waits until the server has read the image, since the next conversion writes the same memory.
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

  // Makes the shared image for `window`, `width` x `height` window pixels; keeps the one it has
  // when that is of the same size. False, with nothing kept, when the window is not on an X
  // server, the server shares no memory with the program (a remote one), or the window's pixels
  // are not 32-bit true colour.
  bool Open(SDL_Window* window, int width, int height);
  void Close();
  bool IsOpen() const { return image_ != nullptr; }

  // The image: 32-bit pixels, rows `Pitch()` bytes apart.
  uint8_t* Pixels() const { return pixels_; }
  ptrdiff_t Pitch() const { return pitch_; }
  // The pixel value of a colour in the window's visual.
  uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) const;

  // Sends the given rectangles of the image (within it) to the window, or the whole image when
  // `rects` is null; returns once the server has read them.
  void Send(const SDL_Rect* rects, int count);

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  _XImage* image_ = nullptr;
  void* shm_ = nullptr;  // XShmSegmentInfo
  uint8_t* pixels_ = nullptr;
  ptrdiff_t pitch_ = 0;
  int width_ = 0, height_ = 0;
  unsigned long masks_[3] = {};  // red, green, blue
};

}  // namespace platform

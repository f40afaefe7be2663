// The screen enlarged by the X server: the window backend's way at large scales when SDL's driver
// is X11 and the server has shared pixmaps (MIT-SHM) and the RENDER extension. Used by
// sdl_display.cpp, which sends through SDL's own window surface whenever Open says no.
//
// Through SDL's window surface the program converts every screen pixel into a block of window
// pixels, and the X server copies each rectangle in a request of its own. Here the screen's
// pixels lie at the screen's own size in memory shared with the server (a pixmap), and the server
// enlarges them into the window, each pixel a block: at three times the size the program converts
// and touches a ninth of the bytes. A present makes the changed rectangles the clip of the
// window's picture and composites their bounding box in one request, then waits until the server
// has read the pixmap, since the next conversion writes it again.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Window;
struct SDL_Rect;
// Xlib's own types stay in the .cpp file.
struct _XDisplay;
struct _XGC;

namespace platform {

class X11Present {
 public:
  X11Present() = default;
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  // Makes the shared pixmap of the screen, `screenWidth` x `screenHeight`, shown in `window`,
  // `width` x `height` window pixels, at the largest whole factor that fits, centred; keeps what
  // it has when nothing of that changed. False, with nothing kept, when the factor is below 2,
  // the window is not on an X server, the server cannot share memory with the program (a remote
  // one) or lacks shared pixmaps or RENDER, or the window's pixels are not 32-bit true colour.
  bool Open(SDL_Window* window, int width, int height, int screenWidth, int screenHeight);
  void Close();
  bool IsOpen() const { return display_ != nullptr; }

  // The pixmap drawn into: 32-bit pixels of the screen's size, rows `Pitch()` bytes apart.
  uint8_t* Pixels() const { return pixels_; }
  ptrdiff_t Pitch() const { return pitch_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // The pixel value of a colour in the window's visual.
  uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) const;
  // The pixel value of the window around the enlarged screen.
  void SetBackground(uint32_t pixel) { background_ = pixel; }

  // Sends the given rectangles of the screen (within it) to the window, enlarged, or the whole
  // screen and the background around it when `rects` is null; returns once the server has read
  // them.
  void Send(const SDL_Rect* rects, int count);

 private:
  bool OpenPixmap(int depth, void* visual, int screenWidth, int screenHeight);

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  void* shm_ = nullptr;  // XShmSegmentInfo
  uint8_t* pixels_ = nullptr;
  ptrdiff_t pitch_ = 0;
  int width_ = 0, height_ = 0;  // the window's
  int imageWidth_ = 0, imageHeight_ = 0;
  // The factor and where the screen lies in the window, the shared pixmap and the pictures of it
  // and of the window.
  int scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  unsigned long pixmap_ = 0, source_ = 0, target_ = 0;
  uint32_t background_ = 0;
  unsigned long masks_[3] = {};  // red, green, blue
};

}  // namespace platform

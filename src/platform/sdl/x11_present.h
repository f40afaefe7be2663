// Presenting straight to the X server: the window backend's way when SDL's driver is X11 and the
// server shares memory with the program (MIT-SHM). Used by sdl_display.cpp, which falls back to
// SDL's own window surface whenever Open says no.
//
// SDL's window surface sends each rectangle in a request of its own, and the server sets up a
// copy for every one. Here the pixels lie in shared memory; a present makes the changed
// rectangles a clip and sends their bounding box in one request, so the server copies the
// rectangles with no request of their own; then it waits until the server has read the memory,
// since the next conversion writes it again.
//
// When the screen is shown at twice its size or more and the server has shared pixmaps and the
// RENDER extension, the shared memory holds the screen at its own size (a pixmap) and the server
// enlarges it into the window, each pixel a block: the program converts and touches a quarter or
// a ninth of the bytes. Otherwise the shared memory is an image of the window's size.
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

  // Makes the shared memory for `window`, `width` x `height` window pixels, in which the screen,
  // `screenWidth` x `screenHeight`, is shown at the largest whole factor that fits, centred; the
  // server enlarges it when `serverScales` and it can. Keeps what it has when nothing of that
  // changed. False, with nothing kept, when the window is not on an X server, the server shares no
  // memory with the program (a remote one), or the window's pixels are not 32-bit true colour.
  bool Open(SDL_Window* window, int width, int height, int screenWidth, int screenHeight,
            bool serverScales);
  void Close();
  bool IsOpen() const { return display_ != nullptr; }
  // Whether the server enlarges the screen: the image is then of the screen's size.
  bool ServerScales() const { return scale_ > 1; }

  // The image drawn into: 32-bit pixels, `ImageWidth()` x `ImageHeight()`, rows `Pitch()` bytes
  // apart; the window's size, or the screen's when the server enlarges it.
  uint8_t* Pixels() const { return pixels_; }
  ptrdiff_t Pitch() const { return pitch_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // The pixel value of a colour in the window's visual.
  uint32_t PixelOf(uint8_t r, uint8_t g, uint8_t b) const;
  // The pixel value of the window around the enlarged screen.
  void SetBackground(uint32_t pixel) { background_ = pixel; }

  // Sends the given rectangles of the image (within it) to the window, or the whole image (and
  // the background around it) when `rects` is null; returns once the server has read them.
  void Send(const SDL_Rect* rects, int count);

 private:
  bool OpenScaled(int depth, void* visual, int screenWidth, int screenHeight);
  void SendScaled(const SDL_Rect* rects, int count);

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  _XGC* gc_ = nullptr;
  _XImage* image_ = nullptr;  // the image of the window's size, or null
  void* shm_ = nullptr;       // XShmSegmentInfo
  uint8_t* pixels_ = nullptr;
  ptrdiff_t pitch_ = 0;
  int width_ = 0, height_ = 0;  // the window's
  int imageWidth_ = 0, imageHeight_ = 0;
  bool serverScales_ = false;  // as asked at Open
  // When the server enlarges: the factor and where the screen lies in the window, the shared
  // pixmap and the pictures of it and of the window.
  int scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  unsigned long pixmap_ = 0, source_ = 0, target_ = 0;
  uint32_t background_ = 0;
  unsigned long masks_[3] = {};  // red, green, blue
};

}  // namespace platform

#include "platform/sdl/x11_present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {

namespace {

// Set by the error handler put in while the server attaches the shared memory: a server that
// cannot reach the program's memory (a remote one) refuses with an error.
bool attachFailed = false;

int OnAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

// A colour channel of 8 bits placed in `mask`.
unsigned long Place(uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctzl(mask);
  const int bits = __builtin_popcountl(mask);
  const unsigned long v = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                    : static_cast<unsigned long>(value) >> (8 - bits);
  return (v << shift) & mask;
}

}  // namespace

X11Present::~X11Present() {
  Close();
}

bool X11Present::Open(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    Close();
    return false;
  }
  Display* const display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  if (image_ != nullptr && display == display_ && xwindow == window_ && width == width_ &&
      height == height_)
    return true;
  Close();
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  if (XShmQueryExtension(display) != True) return false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
  const Visual* visual = attributes.visual;
  // SDL makes its windows with a DirectColor visual where there is one, its colour map a straight
  // ramp: pixel values are then what they are in TrueColor, as SDL's own surface has them.
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      attributes.depth < 24)
    return false;

  auto* shm = new XShmSegmentInfo{};
  shm->shmid = -1;
  XImage* image =
      XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                      nullptr, shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  auto give_up = [&] {
    if (image != nullptr) {
      image->data = nullptr;
      XDestroyImage(image);
    }
    if (shm->shmaddr != nullptr && shm->shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm->shmaddr);
    delete shm;
    return false;
  };
  if (image == nullptr || image->bits_per_pixel != 32) return give_up();
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
  shm->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shm->shmid < 0) return give_up();
  shm->shmaddr = static_cast<char*>(shmat(shm->shmid, nullptr, 0));
  // Marked for removal at once: it goes when both sides have let go of it, even after a crash.
  shmctl(shm->shmid, IPC_RMID, nullptr);
  if (shm->shmaddr == reinterpret_cast<char*>(-1)) return give_up();
  shm->readOnly = True;
  image->data = shm->shmaddr;

  XSync(display, False);
  attachFailed = false;
  auto* const previous = XSetErrorHandler(OnAttachError);
  const Status attached = XShmAttach(display, shm);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (attached == 0 || attachFailed) return give_up();

  display_ = display;
  window_ = xwindow;
  image_ = image;
  shm_ = shm;
  gc_ = XCreateGC(display, xwindow, 0, nullptr);
  pixels_ = reinterpret_cast<uint8_t*>(shm->shmaddr);
  pitch_ = image->bytes_per_line;
  width_ = width;
  height_ = height;
  masks_[0] = visual->red_mask;
  masks_[1] = visual->green_mask;
  masks_[2] = visual->blue_mask;
  return true;
}

void X11Present::Close() {
  if (image_ == nullptr) return;
  auto* shm = static_cast<XShmSegmentInfo*>(shm_);
  XShmDetach(display_, shm);
  XFreeGC(display_, gc_);
  XSync(display_, False);
  image_->data = nullptr;
  XDestroyImage(image_);
  shmdt(shm->shmaddr);
  delete shm;
  image_ = nullptr;
  shm_ = nullptr;
  gc_ = nullptr;
  pixels_ = nullptr;
  display_ = nullptr;
  window_ = 0;
  width_ = height_ = 0;
}

uint32_t X11Present::PixelOf(uint8_t r, uint8_t g, uint8_t b) const {
  return static_cast<uint32_t>(Place(r, masks_[0]) | Place(g, masks_[1]) | Place(b, masks_[2]));
}

void X11Present::Send(const SDL_Rect* rects, int count) {
  if (image_ == nullptr) return;
  if (rects == nullptr) {
    XSetClipMask(display_, gc_, None);
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_), False);
    XSync(display_, False);
    return;
  }
  // The clip is set from the rectangles and their bounding box is put, a request of each for
  // every kClipRects rectangles.
  constexpr int kClipRects = 256;
  for (int first = 0; first < count; first += kClipRects) {
    const int n = std::min(kClipRects, count - first);
    XRectangle clip[kClipRects];
    const SDL_Rect* const group = rects + first;
    int x0 = group[0].x, y0 = group[0].y, x1 = x0 + group[0].w, y1 = y0 + group[0].h;
    for (int i = 0; i < n; ++i) {
      const SDL_Rect& r = group[i];
      clip[i] = {static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.w),
                 static_cast<unsigned short>(r.h)};
      x0 = std::min(x0, r.x);
      y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.w);
      y1 = std::max(y1, r.y + r.h);
    }
    XSetClipRectangles(display_, gc_, 0, 0, clip, n, Unsorted);
    XShmPutImage(display_, window_, gc_, image_, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
                 static_cast<unsigned>(y1 - y0), False);
  }
  XSync(display_, False);
}

}  // namespace platform

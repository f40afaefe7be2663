#include "platform/sdl/x11_present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {

namespace {

// Errors of the requests between a Trap's start and its Passed: a server that cannot reach the
// program's memory (a remote one) refuses to attach it, and one may refuse a pixmap or a picture.
// They are counted instead of ending the program, whichever handler was in place before.
bool trappedError = false;

int OnTrappedError(Display*, XErrorEvent*) {
  trappedError = true;
  return 0;
}

class Trap {
 public:
  explicit Trap(Display* display) : display_(display) {
    XSync(display_, False);
    trappedError = false;
    previous_ = XSetErrorHandler(OnTrappedError);
  }
  ~Trap() { Passed(); }
  // Whether the requests since the start went without an error; the handler from before is back.
  bool Passed() {
    if (!restored_) {
      XSync(display_, False);
      XSetErrorHandler(previous_);
      restored_ = true;
    }
    return !trappedError;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
  bool restored_ = false;
};

// A colour channel of 8 bits placed in `mask`.
unsigned long Place(uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = __builtin_ctzl(mask);
  const int bits = __builtin_popcountl(mask);
  const unsigned long v = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                    : static_cast<unsigned long>(value) >> (8 - bits);
  return (v << shift) & mask;
}

// A segment of `bytes` bytes, attached here and by the server; false, with nothing kept, when
// either side cannot.
bool AttachSegment(Display* display, XShmSegmentInfo& shm, size_t bytes) {
  shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shm.shmid < 0) return false;
  shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  // Marked for removal at once: it goes when both sides have let go of it, even after a crash.
  shmctl(shm.shmid, IPC_RMID, nullptr);
  if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
    shm.shmaddr = nullptr;
    return false;
  }
  shm.readOnly = False;
  Trap trap(display);
  const Status attached = XShmAttach(display, &shm);
  if (attached == 0 || !trap.Passed()) {
    shmdt(shm.shmaddr);
    shm.shmaddr = nullptr;
    return false;
  }
  return true;
}

// The rectangles of a clip, at most this many a request: as many as a present may send, so that
// a present is always one clip and one put.
constexpr int kClipRects = 1024;

// The bounding box of `rects`, in `scale` times their units and moved by (dx, dy), and the same of
// each rectangle in `clip`.
struct Box {
  int x0, y0, x1, y1;
};
Box ToClip(const SDL_Rect* rects, int n, int scale, int dx, int dy, XRectangle* clip) {
  Box box = {rects[0].x, rects[0].y, rects[0].x + rects[0].w, rects[0].y + rects[0].h};
  for (int i = 0; i < n; ++i) {
    const SDL_Rect& r = rects[i];
    clip[i] = {static_cast<short>(dx + r.x * scale), static_cast<short>(dy + r.y * scale),
               static_cast<unsigned short>(r.w * scale), static_cast<unsigned short>(r.h * scale)};
    box.x0 = std::min(box.x0, r.x);
    box.y0 = std::min(box.y0, r.y);
    box.x1 = std::max(box.x1, r.x + r.w);
    box.y1 = std::max(box.y1, r.y + r.h);
  }
  return box;
}

}  // namespace

X11Present::~X11Present() {
  Close();
}

bool X11Present::Open(SDL_Window* window, int width, int height, int screenWidth, int screenHeight,
                      bool enlarge) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    Close();
    return false;
  }
  Display* const display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  if (IsOpen() && display == display_ && xwindow == window_ && width == width_ &&
      height == height_ && Enlarges() == enlarge)
    return true;
  Close();
  if (width < screenWidth || height < screenHeight || width > 32767 || height > 32767) return false;
  if (enlarge && (width < 2 * screenWidth || height < 2 * screenHeight)) return false;
  if (XShmQueryExtension(display) != True) return false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
  Visual* const visual = attributes.visual;
  // SDL makes its windows with a DirectColor visual where there is one, its colour map a straight
  // ramp: pixel values are then what they are in TrueColor, as SDL's own surface has them.
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      attributes.depth < 24)
    return false;
  display_ = display;
  window_ = xwindow;
  width_ = width;
  height_ = height;
  masks_[0] = visual->red_mask;
  masks_[1] = visual->green_mask;
  masks_[2] = visual->blue_mask;
  completion_ = XShmGetEventBase(display) + ShmCompletion;
  gc_ = XCreateGC(display, xwindow, 0, nullptr);
  const bool opened = enlarge ? OpenPixmap(attributes.depth, visual, screenWidth, screenHeight)
                              : OpenImage(attributes.depth, visual, width, height);
  if (!opened) {
    Close();
    return false;
  }
  return true;
}

// The shared segment as an image of width x height 32-bit pixels.
bool X11Present::OpenImage(int depth, void* visual, int width, int height) {
  auto* shm = new XShmSegmentInfo{};
  shm_ = shm;
  image_ =
      XShmCreateImage(display_, static_cast<Visual*>(visual), static_cast<unsigned>(depth), ZPixmap,
                      nullptr, shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr || image_->bits_per_pixel != 32) return false;
  const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height);
  if (!AttachSegment(display_, *shm, bytes)) return false;
  image_->data = shm->shmaddr;
  pixels_ = reinterpret_cast<uint8_t*>(shm->shmaddr);
  pitch_ = image_->bytes_per_line;
  imageWidth_ = width;
  imageHeight_ = height;
  return true;
}

// The screen-sized shared pixmap, the pictures that enlarge it into the window, and the pixmap
// of one pixel.
bool X11Present::OpenPixmap(int depth, void* visual, int screenWidth, int screenHeight) {
  scale_ = std::min(width_ / screenWidth, height_ / screenHeight);
  offsetX_ = (width_ - screenWidth * scale_) / 2;
  offsetY_ = (height_ - screenHeight * scale_) / 2;
  int major = 0, minor = 0, eventBase = 0, errorBase = 0;
  Bool sharedPixmaps = False;
  if (XShmQueryVersion(display_, &major, &minor, &sharedPixmaps) != True || !sharedPixmaps ||
      XShmPixmapFormat(display_) != ZPixmap)
    return false;
  if (XRenderQueryExtension(display_, &eventBase, &errorBase) != True) return false;
  XRenderPictFormat* const format = XRenderFindVisualFormat(display_, static_cast<Visual*>(visual));
  if (format == nullptr) return false;
  // The image's rows are padded as the server pads a pixmap's.
  if (!OpenImage(depth, visual, screenWidth, screenHeight)) return false;
  auto* shm = static_cast<XShmSegmentInfo*>(shm_);
  Trap trap(display_);
  const auto d = static_cast<unsigned>(depth);
  pixmap_ =
      XShmCreatePixmap(display_, window_, shm->shmaddr, shm, static_cast<unsigned>(screenWidth),
                       static_cast<unsigned>(screenHeight), d);
  marker_ = XCreatePixmap(display_, window_, 1, 1, d);
  source_ = XRenderCreatePicture(display_, pixmap_, format, 0, nullptr);
  target_ = XRenderCreatePicture(display_, window_, format, 0, nullptr);
  // Each window pixel takes the screen pixel it lies in: window x maps to (x + 0.5) / scale.
  const XFixed inverse = XDoubleToFixed(1.0 / scale_);
  XTransform transform = {{{inverse, 0, 0}, {0, inverse, 0}, {0, 0, XDoubleToFixed(1)}}};
  XRenderSetPictureTransform(display_, source_, &transform);
  XRenderSetPictureFilter(display_, source_, FilterNearest, nullptr, 0);
  return trap.Passed();
}

void X11Present::Close() {
  if (display_ == nullptr) return;
  // A window that is gone took its picture with it: the error that freeing it gives is no matter.
  Trap trap(display_);
  if (target_ != 0) XRenderFreePicture(display_, target_);
  if (source_ != 0) XRenderFreePicture(display_, source_);
  if (pixmap_ != 0) XFreePixmap(display_, pixmap_);
  if (marker_ != 0) XFreePixmap(display_, marker_);
  auto* shm = static_cast<XShmSegmentInfo*>(shm_);
  if (shm != nullptr && shm->shmaddr != nullptr) XShmDetach(display_, shm);
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  trap.Passed();
  if (image_ != nullptr) {
    image_->data = nullptr;  // the segment's, let go of below
    XDestroyImage(image_);
  }
  if (shm != nullptr && shm->shmaddr != nullptr) shmdt(shm->shmaddr);
  delete shm;
  display_ = nullptr;
  window_ = 0;
  gc_ = nullptr;
  shm_ = nullptr;
  image_ = nullptr;
  pixels_ = nullptr;
  pitch_ = 0;
  width_ = height_ = imageWidth_ = imageHeight_ = 0;
  pending_ = 0;
  scale_ = 1;
  offsetX_ = offsetY_ = 0;
  pixmap_ = source_ = target_ = marker_ = 0;
}

uint32_t X11Present::PixelOf(uint8_t r, uint8_t g, uint8_t b) const {
  return static_cast<uint32_t>(Place(r, masks_[0]) | Place(g, masks_[1]) | Place(b, masks_[2]));
}

void X11Present::Pending(unsigned long request) {
  pending_ = request != 0 ? request : 1;
}

void X11Present::Send(const SDL_Rect* rects, int count) {
  if (display_ == nullptr) return;
  if (pixmap_ != 0) {
    SendEnlarged(rects, count);
  } else if (rects == nullptr) {
    XSetClipMask(display_, gc_, None);
    Pending(NextRequest(display_));
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_), True);
  } else {
    for (int first = 0; first < count; first += kClipRects) {
      const int n = std::min(kClipRects, count - first);
      XRectangle clip[kClipRects];
      const Box box = ToClip(rects + first, n, 1, 0, 0, clip);
      XSetClipRectangles(display_, gc_, 0, 0, clip, n, Unsorted);
      Pending(NextRequest(display_));
      XShmPutImage(display_, window_, gc_, image_, box.x0, box.y0, box.x0, box.y0,
                   static_cast<unsigned>(box.x1 - box.x0), static_cast<unsigned>(box.y1 - box.y0),
                   True);
    }
  }
  XFlush(display_);
}

void X11Present::SendEnlarged(const SDL_Rect* rects, int count) {
  const int s = scale_;
  if (rects == nullptr) {
    XRenderPictureAttributes none{};
    none.clip_mask = None;
    XRenderChangePicture(display_, target_, CPClipMask, &none);
    XRenderComposite(display_, PictOpSrc, source_, None, target_, 0, 0, 0, 0, offsetX_, offsetY_,
                     static_cast<unsigned>(imageWidth_ * s),
                     static_cast<unsigned>(imageHeight_ * s));
    // The background around the screen.
    const int right = offsetX_ + imageWidth_ * s, bottom = offsetY_ + imageHeight_ * s;
    XRectangle around[4] = {
        {0, 0, static_cast<unsigned short>(width_), static_cast<unsigned short>(offsetY_)},
        {0, static_cast<short>(bottom), static_cast<unsigned short>(width_),
         static_cast<unsigned short>(height_ - bottom)},
        {0, static_cast<short>(offsetY_), static_cast<unsigned short>(offsetX_),
         static_cast<unsigned short>(imageHeight_ * s)},
        {static_cast<short>(right), static_cast<short>(offsetY_),
         static_cast<unsigned short>(width_ - right),
         static_cast<unsigned short>(imageHeight_ * s)},
    };
    XRectangle kept[4];
    int n = 0;
    for (const XRectangle& r : around) {
      if (r.width > 0 && r.height > 0) kept[n++] = r;
    }
    if (n > 0) {
      XSetForeground(display_, gc_, background_);
      XFillRectangles(display_, window_, gc_, kept, n);
    }
  } else {
    for (int first = 0; first < count; first += kClipRects) {
      const int n = std::min(kClipRects, count - first);
      XRectangle clip[kClipRects];
      const Box box = ToClip(rects + first, n, s, offsetX_, offsetY_, clip);
      XRenderSetPictureClipRectangles(display_, target_, 0, 0, clip, n);
      XRenderComposite(display_, PictOpSrc, source_, None, target_, box.x0 * s, box.y0 * s, 0, 0,
                       offsetX_ + box.x0 * s, offsetY_ + box.y0 * s,
                       static_cast<unsigned>((box.x1 - box.x0) * s),
                       static_cast<unsigned>((box.y1 - box.y0) * s));
    }
  }
  // A composite has no completion event: the one of a later put tells that the server is past it.
  Pending(NextRequest(display_));
  XShmPutImage(display_, marker_, gc_, image_, 0, 0, 0, 0, 1, 1, True);
}

void X11Present::WaitForCompletion() {
  Display* const display = display_;
  const unsigned long pending = pending_;
  pending_ = 0;
  // Whoever read the connection since (SDL taking the window's events, for one) saw the event.
  auto done = [&] { return static_cast<long>(LastKnownRequestProcessed(display) - pending) >= 0; };
  if (done()) return;
  XEvent event;
  XCheckTypedEvent(display, completion_, &event);  // reads what has come, without blocking
  if (!done()) XSync(display, False);
}

void X11Present::Sync() {
  if (display_ == nullptr) return;
  XSync(display_, False);
  pending_ = 0;
}

}  // namespace platform

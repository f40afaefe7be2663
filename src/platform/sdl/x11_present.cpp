#include "platform/sdl/x11_present.h"

// The program's headers before Xlib's, whose macros (KeyPress) would break them.
#include "platform/end_request.h"
#include "platform/keyboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {

namespace {

// Errors of the requests between a Trap's start and its Passed: a server that cannot reach the
// program's memory (a remote one) refuses to attach it.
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

// While the server has not read the image, the wait looks at the end request this often.
constexpr int kLookEveryMs = 5;

// The bounding box of `rects`, and the same of each rectangle in `clip`.
struct Box {
  int x0, y0, x1, y1;
};
Box ToClip(const SDL_Rect* rects, int n, XRectangle* clip) {
  Box box = {rects[0].x, rects[0].y, rects[0].x + rects[0].w, rects[0].y + rects[0].h};
  for (int i = 0; i < n; ++i) {
    const SDL_Rect& r = rects[i];
    clip[i] = {static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.w),
               static_cast<unsigned short>(r.h)};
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

bool X11Present::Open(SDL_Window* window, int width, int height, int screenWidth,
                      int screenHeight) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    Close();
    return false;
  }
  Display* const display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  if (IsOpen() && display == display_ && xwindow == window_ && width == width_ && height == height_)
    return true;
  Close();
  if (width < screenWidth || height < screenHeight || width > 32767 || height > 32767) return false;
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
  if (!OpenImage(attributes.depth, visual)) {
    Close();
    return false;
  }
  return true;
}

// The shared segment as an image of the window's size, 32-bit pixels.
bool X11Present::OpenImage(int depth, void* visual) {
  auto* shm = new XShmSegmentInfo{};
  shm_ = shm;
  image_ =
      XShmCreateImage(display_, static_cast<Visual*>(visual), static_cast<unsigned>(depth), ZPixmap,
                      nullptr, shm, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
  if (image_ == nullptr || image_->bits_per_pixel != 32) return false;
  const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height_);
  if (!AttachSegment(display_, *shm, bytes)) return false;
  image_->data = shm->shmaddr;
  pixels_ = reinterpret_cast<uint8_t*>(shm->shmaddr);
  pitch_ = image_->bytes_per_line;
  return true;
}

void X11Present::Close() {
  if (display_ == nullptr) return;
  // An error while letting go (the window may be gone by now) is no matter.
  Trap trap(display_);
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
  width_ = height_ = 0;
  pending_ = 0;
}

uint32_t X11Present::PixelOf(uint8_t r, uint8_t g, uint8_t b) const {
  return static_cast<uint32_t>(Place(r, masks_[0]) | Place(g, masks_[1]) | Place(b, masks_[2]));
}

void X11Present::Pending(unsigned long request) {
  pending_ = request != 0 ? request : 1;
}

void X11Present::Send(const SDL_Rect* rects, int count) {
  if (display_ == nullptr) return;
  if (rects == nullptr) {
    XSetClipMask(display_, gc_, None);
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_), True);
    Pending(NextRequest(display_) - 1);
  } else {
    for (int first = 0; first < count; first += kClipRects) {
      const int n = std::min(kClipRects, count - first);
      XRectangle clip[kClipRects];
      const Box box = ToClip(rects + first, n, clip);
      XSetClipRectangles(display_, gc_, 0, 0, clip, n, Unsorted);
      XShmPutImage(display_, window_, gc_, image_, box.x0, box.y0, box.x0, box.y0,
                   static_cast<unsigned>(box.x1 - box.x0), static_cast<unsigned>(box.y1 - box.y0),
                   True);
      Pending(NextRequest(display_) - 1);
    }
  }
  XFlush(display_);
}

void X11Present::WaitForCompletion() {
  Display* const display = display_;
  const unsigned long pending = pending_;
  pending_ = 0;
  // Whoever read the connection since (SDL taking the window's events, for one) saw the event.
  auto done = [&] { return static_cast<long>(LastKnownRequestProcessed(display) - pending) >= 0; };
  // The put asked for its completion event, so it comes without a round trip. A server that is
  // stopped or grabbed by another client may never send it: the wait looks at the connection
  // with a timeout, so that a request to end, or the break, acts all the same.
  XEvent event;
  while (!done()) {
    // Reads what has come, without waiting; the event is taken from the queue. (XEventsQueued
    // and XPending read nothing while the queue holds an event.)
    XCheckTypedEvent(display, completion_, &event);
    if (done()) return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, kLookEveryMs);
    EndIfRequested();
    ActOnBreak();
  }
}

void X11Present::Sync() {
  if (display_ == nullptr) return;
  XSync(display_, False);
  pending_ = 0;
}

}  // namespace platform

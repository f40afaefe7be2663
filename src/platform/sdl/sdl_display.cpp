#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/end_watchdog.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/runtime.h"
#include "platform/sdl/changed_areas.h"
#include "platform/sdl/convert_rows.h"
#include "platform/sdl/present_cost.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/session_bus.h"
#include "platform/sdl/x11_present.h"
#include "platform/sdl/x11_window_watch.h"

namespace platform {

struct SdlDisplay::Window {
  SDL_Window* window = nullptr;
  Screen* screen = nullptr;
  SDL_Surface* surface = nullptr;  // the window's own surface; renewed when the window resizes
  SDL_Surface* shadow = nullptr;   // drawn on instead when the window's is not 32-bit or too small
  X11Present shared;               // drawn on instead where the X server can share memory
  bool shareWithServer = false;    // whether to try that
  uint8_t* pixels = nullptr;       // what is drawn on: the shared memory, the shadow or the surface
  ptrdiff_t pitch = 0;
  int targetWidth = 0, targetHeight = 0;
  PixelTable table{};  // palette index to pixel value of the target surface
  ShownScreen shown;   // what the window shows
  PresentCost cost;    // what a rectangle costs the window, measured at Open
  int scale = 1, offsetX = 0, offsetY = 0;
  bool shrunk = false;  // the window is smaller than the screen: shadow is scaled down into it
  SDL_Rect shrunkTo{};  // where, letterboxed
  bool fullscreen = false;
  bool tooLarge = false;  // the window is too large for a surface, which has been said
  bool needFullRepaint = true;
  uint64_t lastPresent = 0;
  uint64_t lastPump = 0;
  uint64_t refreshTicks = 0;
  X11WindowWatch watch;  // the given or root window drawn in; closed for a window of its own

  SDL_Surface* Target() const { return shadow != nullptr ? shadow : surface; }
  void UseTarget(uint8_t* to, ptrdiff_t toPitch, int width, int height);
  bool AttachSurface();
  bool AttachShared();
  void Repaint(int x0, int y0, int x1, int y1);
  void Send(const SDL_Rect* rects, int count);
  void Present();
  void Calibrate();
  int64_t TargetPixels() const { return static_cast<int64_t>(targetWidth) * targetHeight; }
};

namespace {

// The rectangles the cost model is measured with, in window pixels.
constexpr int kCalibrationRects = PresentCost::Timings::kRects;
constexpr int kSmallSide = PresentCost::Timings::kSmallSide;
constexpr int kLargeSide = PresentCost::Timings::kLargeSide;
constexpr int kCalibrationTries = 7;

// The end of a frame takes the window's events at most this often.
constexpr uint64_t kPumpEveryMs = 30;

// The largest window drawn in, in bytes of 32-bit pixels: 16384 x 16384, far beyond any display,
// and well below where SDL's sizes overflow (2 GiB).
constexpr int64_t kMostWindowBytes = int64_t{1} << 30;

// SDL's fallback drivers show nothing: with them there is no screen.
bool IsRealVideoDriver(const char* name) {
  return name != nullptr && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// With neither WAYLAND_DISPLAY, WAYLAND_SOCKET nor XDG_RUNTIME_DIR no Wayland display can be
// reached, and trying one only prints the Wayland library's complaint about XDG_RUNTIME_DIR over
// the program's own message; so then only X11 is tried. When WAYLAND_DISPLAY is set, that
// complaint may be the very reason, and Wayland is tried as usual. A user's own SDL_VIDEODRIVER
// takes precedence over this hint.
void LeaveOutUnreachableWayland() {
  if (!IsSet("XDG_RUNTIME_DIR") && !IsSet("WAYLAND_DISPLAY") && !IsSet("WAYLAND_SOCKET"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// What stood in the way of a display, for the line of help: the variables that were set, and
// SDL's reason.
std::string NoDisplayReason(const std::string& sdlReason) {
  std::string why;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (!IsSet(name)) continue;
    if (!why.empty()) why += ", ";
    why += std::string(name) + "=" + std::getenv(name);
  }
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    why = why.empty() ? "neither is set" : "neither is set, " + why;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (IsSet("WAYLAND_DISPLAY") && wayland[0] != '/' && !IsSet("XDG_RUNTIME_DIR"))
    why += ", but XDG_RUNTIME_DIR, where its socket lies, is not set";
  return why + "; SDL: " + sdlReason;
}

// The largest whole factor at which 640 x 480 fits the usable desktop, at least 1.
int InitialScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

// A line on the console, after the program's name: what went wrong with the display.
void Tell(const std::string& what) {
  WriteLine(std::string(program_invocation_short_name) + ": " + what);
}

void* AsSdlHandle(unsigned long windowId) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(windowId));
}

// Where Close leaves the window at an end that a signal asked for: still reachable, so that a leak
// check at the exit finds nothing lost.
void* volatile abandonedWindow = nullptr;

[[noreturn]] void WindowGone(unsigned long windowId) {
  char text[64];
  std::snprintf(text, sizeof text, "the window 0x%lx is gone", windowId);
  Tell(text);
  EndProgram(kExitDisplayLost);
}

}  // namespace

bool SdlDisplay::Window::AttachSurface() {
  // SDL's surface of a huge window overflows its size computations: such a window is not drawn
  // in until it is smaller, which is said once.
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (static_cast<int64_t>(width) * height * 4 > kMostWindowBytes) {
    if (!tooLarge) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "the window is too large to draw in (%d x %d pixels); nothing is drawn until "
                    "it is smaller",
                    width, height);
      WriteNote(text);
    }
    tooLarge = true;
    return false;
  }
  tooLarge = false;
  surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  // A window of another program on a server of 8 bits a pixel comes with a colour map that SDL
  // leaves black: everything drawn would be black. It is no screen for the show.
  if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    SDL_SetError("its pixels are colour-map indices of %d bits", surface->format->BitsPerPixel);
    surface = nullptr;
    return false;
  }
  if (shadow != nullptr) {
    SDL_FreeSurface(shadow);
    shadow = nullptr;
  }
  // A window smaller than the screen shows it scaled down, through a shadow of the screen's size.
  shrunk = surface->w < kScreenWidth || surface->h < kScreenHeight;
  if (!shrunk && shareWithServer && AttachShared()) return true;
  shared.Close();
  if (shrunk || surface->format->BytesPerPixel != 4) {
    const int w = shrunk ? kScreenWidth : surface->w, h = shrunk ? kScreenHeight : surface->h;
    shadow = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow == nullptr) return false;
  }
  if (shrunk) {
    const int w = std::min(surface->w, surface->h * kScreenWidth / kScreenHeight);
    const int h = w * kScreenHeight / kScreenWidth;
    shrunkTo = {(surface->w - w) / 2, (surface->h - h) / 2, w, h};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  SDL_Surface* target = Target();
  uint32_t colors[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kPalette[static_cast<size_t>(i)];
    colors[i] = SDL_MapRGB(target->format, c.r, c.g, c.b);
  }
  MakePixelTable(colors, table);
  UseTarget(static_cast<uint8_t*>(target->pixels), target->pitch, target->w, target->h);
  SDL_FillRect(target, nullptr, table.value[0]);
  return true;
}

// Draws into an image of the window's size in memory shared with the X server.
bool SdlDisplay::Window::AttachShared() {
  shared.AwaitRead();  // what it keeps is filled below
  if (!shared.Open(window, surface->w, surface->h, kScreenWidth, kScreenHeight)) return false;
  uint32_t colors[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kPalette[static_cast<size_t>(i)];
    colors[i] = shared.PixelOf(c.r, c.g, c.b);
  }
  MakePixelTable(colors, table);
  UseTarget(shared.Pixels(), shared.Pitch(), shared.Width(), shared.Height());
  for (int y = 0; y < targetHeight; ++y) {
    uint32_t* const row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
    std::fill(row, row + targetWidth, table.value[0]);
  }
  return true;
}

// Draws from now on into `to`, width x height pixels, the screen scaled and letterboxed in it.
void SdlDisplay::Window::UseTarget(uint8_t* to, ptrdiff_t toPitch, int width, int height) {
  pixels = to;
  pitch = toPitch;
  targetWidth = width;
  targetHeight = height;
  scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  offsetX = (width - kScreenWidth * scale) / 2;
  offsetY = (height - kScreenHeight * scale) / 2;
  needFullRepaint = true;
}

// Converts screen pixels x0..x1, y0..y1 onto the target, each as a scale x scale block.
void SdlDisplay::Window::Repaint(int x0, int y0, int x1, int y1) {
  shared.AwaitRead();
  uint8_t* const dst = pixels + (offsetY + static_cast<ptrdiff_t>(y0) * scale) * pitch +
                       (offsetX + static_cast<ptrdiff_t>(x0) * scale) * 4;
  ConvertRect(table, &screen->pixels[y0][x0], kScreenWidth, x1 - x0 + 1, y1 - y0 + 1, dst, pitch,
              scale);
}

void SdlDisplay::Window::Present() {
  lastPresent = SDL_GetTicks64();
  if (surface == nullptr && !AttachSurface()) return;
  if (needFullRepaint) {
    std::memcpy(shown.pixels, screen->pixels, sizeof shown.pixels);
    Repaint(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    screen->ClearDirty();
    Send(nullptr, 0);
    needFullRepaint = false;
    return;
  }
  if (!screen->AnyDirty()) return;

  // Most of the screen changed: its dirty spans go to the window as they are, in one update.
  if (PresentCost::MostlyDirty(DirtyPixels(*screen))) {
    CopyDirtySpans(*screen, shown);
    for (int b = screen->dirtyMinBand; b <= screen->dirtyMaxBand; ++b) {
      if (screen->dirtyMinX[b] <= screen->dirtyMaxX[b])
        Repaint(screen->dirtyMinX[b], b * kBandRows, screen->dirtyMaxX[b],
                b * kBandRows + kBandRows - 1);
    }
    screen->ClearDirty();
    Send(nullptr, 0);
    return;
  }

  // Otherwise only the pixels that differ from what the window shows go to it, in the rectangles
  // the cost model finds cheapest, or in one whole update when that is cheaper still.
  Area areas[kMaxAreas];
  const int count = FindChangedAreas(*screen, shown, areas, cost.MergeWaste(scale));
  screen->ClearDirty();
  if (count == 0) return;
  SDL_Rect rects[kMaxAreas];
  int64_t pixels = 0;
  for (int i = 0; i < count; ++i) {
    const Area& a = areas[i];
    Repaint(a.x0, a.y0, a.x1, a.y1);
    rects[i] = {offsetX + a.x0 * scale, offsetY + a.y0 * scale, (a.x1 - a.x0 + 1) * scale,
                (a.y1 - a.y0 + 1) * scale};
    pixels += (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
  }
  if (cost.SendWhole(count, pixels, scale, TargetPixels())) {
    Send(nullptr, 0);
  } else {
    Send(rects, count);
  }
}

// Measures what a rectangle costs the window (present_cost.h). What it sends is what the window
// already shows, so nothing changes on the screen; it runs once, after the first present.
void SdlDisplay::Window::Calibrate() {
  if (surface == nullptr || shrunk || targetWidth <= kLargeSide || targetHeight <= kLargeSide)
    return;
  SDL_Rect small[kCalibrationRects], large[kCalibrationRects];
  for (int i = 0; i < kCalibrationRects; ++i) {
    // Spread over the window, apart from each other.
    const int x = (i * 97 * scale) % (targetWidth - kLargeSide);
    const int y = (i * 61 * scale) % (targetHeight - kLargeSide);
    small[i] = {x, y, kSmallSide, kSmallSide};
    large[i] = {x, y, kLargeSide, kLargeSide};
  }
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  auto timed = [&](const SDL_Rect* rects, int count) {
    const uint64_t start = SDL_GetPerformanceCounter();
    Send(rects, count);
    shared.Sync();  // the server's work is the cost
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
  };
  PresentCost::Timings t;
  shared.Sync();  // the first present read, before the conversion is timed
  // Converting squares of the screen as large as the large ones, where the show's pixels are.
  const int side = std::max(1, kLargeSide / scale);
  const uint64_t start = SDL_GetPerformanceCounter();
  for (int i = 0; i < kCalibrationRects; ++i) {
    const int x = (i * 97) % (kScreenWidth - side), y = (i * 61) % (kScreenHeight - side);
    Repaint(x, y, x + side - 1, y + side - 1);
  }
  t.converted = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
  t.convertedPixels = static_cast<int64_t>(kCalibrationRects) * (side * scale) * (side * scale);
  // The three updates in turn, so that a disturbance falls on all of them alike; the least of
  // each counts.
  t.one = t.small = t.large = 1e30;
  for (int k = 0; k < kCalibrationTries; ++k) {
    t.one = std::min(t.one, timed(small, 1));
    t.small = std::min(t.small, timed(small, kCalibrationRects));
    t.large = std::min(t.large, timed(large, kCalibrationRects));
  }
  cost.Calibrate(t);
}

// Hands what Repaint wrote to the window: the given rectangles of the target, or all of it.
void SdlDisplay::Window::Send(const SDL_Rect* rects, int count) {
  FinishConversion();
  if (shared.IsOpen()) {
    shared.Send(rects, count);
    return;
  }
  if (shrunk) {
    SDL_Rect to = shrunkTo;
    SDL_BlitScaled(shadow, nullptr, surface, &to);
    SDL_UpdateWindowSurface(window);
    return;
  }
  if (rects == nullptr) {
    if (shadow != nullptr) SDL_BlitSurface(shadow, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window);
    return;
  }
  if (shadow != nullptr) {
    for (int i = 0; i < count; ++i) {
      SDL_Rect r = rects[i];
      SDL_BlitSurface(shadow, &r, surface, &r);
    }
  }
  SDL_UpdateWindowSurfaceRects(window, rects, count);
}

SdlDisplay::SdlDisplay(SdlPlace place) : place_(place) {}
SdlDisplay::~SdlDisplay() {
  Close();
}

bool SdlDisplay::OpenOwnWindow(Window& w) {
  const int scale = InitialScale();
  w.window = SDL_CreateWindow("Pelmorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (w.window == nullptr) return false;
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  return true;
}

// Draws into the given window or the root window; the watch has found it already.
bool SdlDisplay::AdoptWindow(Window& w) {
  w.window = SDL_CreateWindowFrom(AsSdlHandle(w.watch.WindowId()));
  if (w.window == nullptr) Tell(std::string("cannot draw into the window: ") + SDL_GetError());
  return w.window != nullptr;
}

bool SdlDisplay::Fail(const std::string& why) {
  failure_ = why;
  return false;
}

bool SdlDisplay::Open(Screen& screen) {
  if (window_ != nullptr) return true;
  failure_.clear();
  // The show takes Ctrl-C in the terminal as its break key itself, and presents through the
  // window surface, which is far cheaper than a renderer on a machine without a GPU.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto w = std::make_unique<Window>();
  w->screen = &screen;
  w->shareWithServer = place_.shareWithServer;
  const bool adopting = place_.kind != SdlPlace::kOwnWindow;
  if (adopting) {
    const std::string problem =
        w->watch.Open(place_.kind == SdlPlace::kRootWindow ? 0 : place_.windowId);
    if (!problem.empty()) {
      Tell(problem);
      return false;
    }
    // Another program's window is an X window: only SDL's X11 driver can draw into it, whatever
    // SDL_VIDEODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  } else {
    LeaveOutUnreachableWayland();
  }
  // SDL's D-Bus client must find its bus or none, never start one.
  SettleSessionBus();
  const std::string noDisplay =
      "no X11 or Wayland display could be opened; set DISPLAY or WAYLAND_DISPLAY to the display "
      "that is to show the window (";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail(noDisplay + NoDisplayReason(SDL_GetError()) + ")");
  if (const char* driver = SDL_GetCurrentVideoDriver(); !IsRealVideoDriver(driver)) {
    const std::string name = driver != nullptr ? driver : "";
    const std::string reason = IsSet("SDL_VIDEODRIVER")
                                   ? "its '" + name + "' driver shows nothing"
                                   : "no driver for a display could start but its '" + name +
                                         "' driver, which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Fail(noDisplay + NoDisplayReason(reason) + ")");
  }
  // SDL puts in its own X error handler, which ends the program like Xlib's.
  if (adopting || place_.guardServer) GuardXErrors();
  if (!(adopting ? AdoptWindow(*w) : OpenOwnWindow(*w))) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (adopting) return false;  // told already
    return Fail("the display could not make a window (SDL: " + reason + ")");
  }
  SDL_DisplayMode mode{};
  const int hz =
      SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  w->refreshTicks = static_cast<uint64_t>(std::max(1, 1000 / hz));
  if (!w->AttachSurface() && !w->tooLarge) {
    // A server of 8 bits a pixel, for one, gives no window surface.
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(w->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (adopting) {
      Tell("cannot draw into the window: " + reason);
      return false;
    }
    return Fail("the display could not show the window's pixels (SDL: " + reason + ")");
  }
  window_ = std::move(w);
  window_->Present();
  window_->Calibrate();
  return true;
}

// The given window's size, exposures and end, which SDL does not follow for a window it did not
// make.
void SdlDisplay::FollowAdoptedWindow() {
  Window& w = *window_;
  const X11WindowWatch::Changes changes = w.watch.Poll();
  if (changes.gone) WindowGone(w.watch.WindowId());
  if (changes.resized) {
    // SDL keeps the size the window had when it was adopted, so it is adopted anew.
    w.shared.Close();
    SDL_DestroyWindow(w.window);
    w.surface = nullptr;
    w.window = SDL_CreateWindowFrom(AsSdlHandle(w.watch.WindowId()));
    if (w.window == nullptr) WindowGone(w.watch.WindowId());
  }
  if (changes.resized || changes.exposed) {
    w.needFullRepaint = true;
    w.Present();
  }
}

void SdlDisplay::Close() {
  if (window_ == nullptr) return;
  if (SignalAskedToEnd()) {
    // The server may not be answering, and every way of letting go of a window waits for it: the
    // window is left as it is, and the server frees what it holds when the connection closes.
    abandonedWindow = window_.release();
    return;
  }
  window_->shared.Close();
  if (window_->shadow != nullptr) SDL_FreeSurface(window_->shadow);
  if (window_->window != nullptr) SDL_DestroyWindow(window_->window);
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlDisplay::Pump() {
  if (window_ == nullptr) return;
  const bool ownWindow = place_.kind == SdlPlace::kOwnWindow;
  if (!ownWindow) FollowAdoptedWindow();
  // One trip to the display server, then the events it brought; SDL_PollEvent would make the
  // trip again for every event.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    // In a given window the screensaver owns the input: its keys are not the show's.
    if (!ownWindow && (event.type == SDL_QUIT || event.type == SDL_KEYDOWN ||
                       event.type == SDL_TEXTINPUT || event.type == SDL_WINDOWEVENT))
      continue;
    switch (event.type) {
      case SDL_QUIT:
        RequestClose();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          window_->surface = nullptr;  // fetched again, and repainted whole, at the next present
          window_->Present();
        }
        break;
      case SDL_KEYDOWN:
        if (IsBreakKey(event.key.keysym)) {
          RaiseBreak();
        } else if (IsFullscreenToggle(event.key.keysym)) {
          if (event.key.repeat == 0) {
            window_->fullscreen = !window_->fullscreen;
            SDL_SetWindowFullscreen(window_->window,
                                    window_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          }
        } else if (const auto press = TranslateKeyDown(event.key.keysym)) {
          PushKey(*press);
        }
        break;
      case SDL_TEXTINPUT:
        // With the left Alt held the key-down already gave the key.
        if ((SDL_GetModState() & KMOD_LALT) == 0) {
          if (const auto press = TranslateText(event.text.text)) PushKey(*press);
        }
        break;
      default:
        break;
    }
  }
}

void SdlDisplay::Present() {
  if (window_ != nullptr) window_->Present();
}

const char* SdlDisplay::SendPath() const {
  if (window_ == nullptr) return "";
  return window_->shared.IsOpen() ? "shared image" : "SDL surface";
}

void SdlDisplay::WaitShown() {
  if (window_ != nullptr) window_->shared.Sync();
}

void SdlDisplay::FrameDone() {
  if (window_ == nullptr) return;
  // Taking the events reads the server's connection a few times, the largest cost of a frame
  // that draws nothing; a key still reaches the show within a few frames of being typed.
  const uint64_t now = SDL_GetTicks64();
  if (now - window_->lastPump >= kPumpEveryMs) {
    window_->lastPump = now;
    Pump();
  }
  if (now - window_->lastPresent >= window_->refreshTicks) window_->Present();
}

}  // namespace platform

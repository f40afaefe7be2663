#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/changed_areas.h"
#include "platform/console.h"
#include "platform/end_watchdog.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/runtime.h"
#include "platform/sdl/convert_rows.h"
#include "platform/sdl/descriptor_shortage.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_x11_window.h"
#include "platform/sdl/session_bus.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_window_watch.h"

namespace platform {

struct SdlDisplay::Window {
  SDL_Window* window = nullptr;
  Screen* screen = nullptr;
  SDL_Surface* surface = nullptr;  // the window's own surface; renewed when the window resizes
  SDL_Surface* shadow = nullptr;   // drawn on instead when the window's is not 32-bit or too small
  PixelTable table{};              // palette index to pixel value of the target surface
  ShownScreen shown;               // what the window shows, kept from scale 2 on
  int scale = 1, offsetX = 0, offsetY = 0;
  bool shrunk = false;  // the window is smaller than the screen: shadow is scaled down into it
  SDL_Rect shrunkTo{};  // where, letterboxed
  bool fullscreen = false;
  bool tooLarge = false;  // the window is too large for a surface, which has been said
  bool needFullRepaint = true;
  X11WindowWatch watch;  // the window drawn in: its end, and a given window's size and exposures

  SDL_Surface* Target() const { return shadow != nullptr ? shadow : surface; }
  bool AttachSurface();
  void Repaint(int x0, int y0, int x1, int y1);
  void Send(const SDL_Rect* rects, int count);
  void Present();
};

namespace {

// What a rectangle costs beside its pixels, in window pixels: two changed areas are merged when
// that adds fewer window pixels than this. Each rectangle is a request of its own to the server.
constexpr int kRectPixels = 500;

// The largest window SDL makes, in width and in height: it refuses a larger one.
constexpr int kMostWindowSide = 16384;
// The largest window drawn in, in bytes of 32-bit pixels: as large as the largest window SDL
// makes, far beyond any display, and well below where SDL's sizes overflow (2 GiB).
constexpr int64_t kMostWindowBytes = int64_t{kMostWindowSide} * kMostWindowSide * 4;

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

// A window of its own is of the class that the desktop entry names (window_icon.h), the show's
// and the screensaver's alike, on X11 and on Wayland; a class the user has chosen stays.
void NameWindowClass() {
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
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

// The window surface that the show presents through. On X11 it is SDL's own image in memory
// shared with the server, far cheaper than a renderer on a machine without a GPU, and SDL gives
// it only when told to do without a renderer. Wayland has no surface of SDL's own: there its
// renderer makes one (without it SDL gives none).
void UseCheapestWindowSurface() {
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The largest whole factor at which 640 x 480 fits both the usable desktop and the largest
// window SDL makes, at least 1.
int InitialScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int width = std::min(usable.w, kMostWindowSide);
  const int height = std::min(usable.h, kMostWindowSide);
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

// A line on the console, after the program's name: what went wrong with the display.
void Tell(const std::string& what) {
  WriteLine(ProgramName() + ": " + what);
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
    if (!tooLarge)
      WriteNote("the window is too large to draw in (" + std::to_string(width) + " x " +
                std::to_string(height) + " pixels); nothing is drawn until it is smaller");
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
  SDL_FillRect(target, nullptr, table.value[0]);
  scale = std::max(1, std::min(target->w / kScreenWidth, target->h / kScreenHeight));
  offsetX = (target->w - kScreenWidth * scale) / 2;
  offsetY = (target->h - kScreenHeight * scale) / 2;
  needFullRepaint = true;
  return true;
}

// Converts screen pixels x0..x1, y0..y1 onto the target, each as a scale x scale block.
void SdlDisplay::Window::Repaint(int x0, int y0, int x1, int y1) {
  SDL_Surface* const target = Target();
  uint8_t* const dst = static_cast<uint8_t*>(target->pixels) +
                       (offsetY + static_cast<ptrdiff_t>(y0) * scale) * target->pitch +
                       (offsetX + static_cast<ptrdiff_t>(x0) * scale) * 4;
  ConvertRect(table, &screen->pixels[y0][x0], kScreenWidth, x1 - x0 + 1, y1 - y0 + 1, dst,
              target->pitch, scale);
}

// Sends the pixels that differ from what the window shows, in the rectangles that FindChangedAreas
// gathers them into; at the screen's own size, where a window pixel costs the server and the
// conversion about what comparing it costs, the dirty spans as they are.
void SdlDisplay::Window::Present() {
  if (surface == nullptr && !AttachSurface()) return;
  if (needFullRepaint) {
    std::memcpy(shown.pixels, screen->pixels, sizeof shown.pixels);
    Repaint(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    screen->ClearDirty();
    const SDL_Rect all = {0, 0, Target()->w, Target()->h};
    Send(&all, 1);
    needFullRepaint = false;
    return;
  }
  if (!screen->AnyDirty()) return;
  Area areas[kMaxAreas];
  const int count = scale == 1
                        ? DirtySpanAreas(*screen, areas)
                        : FindChangedAreas(*screen, shown, areas, kRectPixels / (scale * scale));
  screen->ClearDirty();
  if (count == 0) return;
  SDL_Rect rects[kMaxAreas];
  for (int i = 0; i < count; ++i) {
    const Area& a = areas[i];
    Repaint(a.x0, a.y0, a.x1, a.y1);
    rects[i] = {offsetX + a.x0 * scale, offsetY + a.y0 * scale, (a.x1 - a.x0 + 1) * scale,
                (a.y1 - a.y0 + 1) * scale};
  }
  Send(rects, count);
}

// Hands the given rectangles of what Repaint wrote to the window. SDL waits until the server has
// copied them, so the target may be written again at once.
void SdlDisplay::Window::Send(const SDL_Rect* rects, int count) {
  if (shrunk) {
    SDL_Rect to = shrunkTo;
    SDL_BlitScaled(shadow, nullptr, surface, &to);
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
  SetWindowIcon(w.window);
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

// The line of help when no display could be opened: a lack of file descriptors, when that is
// what stood in the way, else what to set, with what was set and SDL's reason.
bool SdlDisplay::FailNoDisplay(const std::string& sdlReason) {
  if (std::string shortage = DescriptorShortage(); !shortage.empty()) return Fail(shortage);
  return Fail(
      "no X11 or Wayland display could be opened; set DISPLAY or WAYLAND_DISPLAY to the display "
      "that is to show the window (" +
      NoDisplayReason(sdlReason) + ")");
}

bool SdlDisplay::Open(Screen& screen) {
  if (window_ != nullptr) return true;
  failure_.clear();
  // The show takes Ctrl-C in the terminal as its break key itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  auto w = std::make_unique<Window>();
  w->screen = &screen;
  const bool adopting = place_.kind != SdlPlace::kOwnWindow;
  if (adopting) {
    const X11WindowWatch::Opening opening =
        w->watch.Open(place_.kind == SdlPlace::kRootWindow ? 0 : place_.windowId);
    if (opening.gone) WindowGone(place_.windowId);
    if (!opening.problem.empty()) {
      Tell(opening.problem);
      return false;
    }
    // Another program's window is an X window: only SDL's X11 driver can draw into it, whatever
    // SDL_VIDEODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  } else {
    LeaveOutUnreachableWayland();
    NameWindowClass();
  }
  // SDL's D-Bus client must find its bus or none, never start one.
  SettleSessionBus();
  // Before SDL's video starts: SDL's X11 driver keeps the handlers it finds, calls them from its
  // own and puts them back when it ends, when its last requests' errors may still come in.
  GuardXErrors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return FailNoDisplay(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsRealVideoDriver(driver)) {
    const std::string name = driver != nullptr ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return FailNoDisplay(IsSet("SDL_VIDEODRIVER")
                             ? "its '" + name + "' driver shows nothing"
                             : "no driver for a display could start but its '" + name +
                                   "' driver, which shows nothing");
  }
  UseCheapestWindowSurface();
  // A window that goes while it is being set up ends the program as it would later.
  const auto gone = [&w](unsigned long windowId) {
    if (w->window != nullptr) SDL_DestroyWindow(w->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    WindowGone(windowId);
  };
  const bool made = adopting ? AdoptWindow(*w) : OpenOwnWindow(*w);
  // SDL reads a given window's size and visual without looking whether the reading worked: what
  // it read, and why it failed, hold only if the window is still there.
  if (adopting && !w->watch.Exists()) gone(place_.windowId);
  if (!made) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (adopting) return false;  // told already
    return Fail("the display could not make a window (SDL: " + reason + ")");
  }
  // The program's own window on an X display is watched for its end too: SDL does not notice
  // when another client destroys it.
  if (const unsigned long own = adopting ? 0 : XWindowOf(w->window); own != 0) {
    const X11WindowWatch::Opening opening = w->watch.Open(own);
    if (opening.gone) gone(own);
    if (!opening.problem.empty()) {
      SDL_DestroyWindow(w->window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return Fail(opening.problem);
    }
  }
  SDL_DisplayMode mode{};
  const int hz =
      SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  refreshNs_ = int64_t{std::max(1, 1000 / hz)} * 1000000;
  if (!w->AttachSurface() && !w->tooLarge) {
    if (adopting && !w->watch.Exists()) gone(place_.windowId);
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
  return true;
}

// The end of the window drawn in, which SDL does not notice; and a given window's size and
// exposures, which SDL does not follow for a window it did not make.
void SdlDisplay::FollowWindow() {
  Window& w = *window_;
  const X11WindowWatch::Changes changes = w.watch.Poll();
  if (changes.gone) WindowGone(w.watch.WindowId());
  if (place_.kind == SdlPlace::kOwnWindow) return;
  if (changes.resized) {
    // SDL keeps the size the window had when it was adopted, so it is adopted anew.
    SDL_DestroyWindow(w.window);
    w.surface = nullptr;
    w.window = SDL_CreateWindowFrom(AsSdlHandle(w.watch.WindowId()));
    if (w.window == nullptr || !w.watch.Exists()) WindowGone(w.watch.WindowId());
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
  if (window_->shadow != nullptr) SDL_FreeSurface(window_->shadow);
  if (window_->window != nullptr) SDL_DestroyWindow(window_->window);
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlDisplay::Pump() {
  if (window_ == nullptr) return;
  const bool ownWindow = place_.kind == SdlPlace::kOwnWindow;
  FollowWindow();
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

}  // namespace platform

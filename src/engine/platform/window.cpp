/*
 * Holds one SDL window and the renderer that draws into it, made together by open() or not at all.
 * Sizes and mode flags are asked of SDL on each call, so no copy is kept here that could go stale.
 * settle() is the per-frame step: it hands the size SDL reports and the size the X server reports
 * to the watch, and goes back to a window when the watch says full screen was refused. letterbox()
 * is computed from the current size, so it follows a resize by itself.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(QM_HAVE_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>

#include "engine/io/log.h"

namespace eng {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     bool vsync, bool fullscreen) {
  // Opened in its mode rather than switched after: a switch shows the wrong window
  // first, and X11 without a window manager waits out a timeout for it.
  const Uint32 mode = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  // A request for 100x100 opens at 320x180, the same floor that is set below for later resizing.
  SDL_Window* window = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 320),
      std::max(height, 180), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | mode);
  if (!window) {
    log_error(std::string("window: cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  // Smooth scaling keeps the pixel text readable when the window is not 1920x1080.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer =
      vsync ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  // Reached both when vsync was not asked for and when a vsync renderer could not be made, so a
  // driver without vsync still gets a picture.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    log_error(std::string("window: cannot make a renderer: ") + SDL_GetError());
    // No Window object exists yet whose destructor would release this.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
  // The renderer draws into the window, so it has to go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::set_size(int width, int height) {
  if (width <= 0 || height <= 0) {
    log_warn("window: ignoring the window size " + std::to_string(width) + "x" +
             std::to_string(height));
    return;
  }
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::is_fullscreen() const {
  // The desktop full-screen flag contains this bit too, so one test covers both kinds.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::is_minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::set_fullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log_warn(std::string("window: cannot change the display mode: ") + SDL_GetError());
}

Vec2 Window::real_size() const {
#if defined(QM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads the version in the struct to know its layout, so it must be filled in before the
  // call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
      return {static_cast<float>(attributes.width), static_cast<float>(attributes.height)};
  }
#endif
  return size();
}

bool Window::settle(double real_dt) {
  if (!fullscreen_watch_.refused(is_fullscreen(), size(), real_size(), real_dt)) return false;
  // Read before leaving full screen, because the calls below change the very size that is to be
  // kept.
  const Vec2 real = real_size();
  log_warn("window: full screen was not granted; the window stays at " +
           std::to_string(static_cast<int>(real.x)) + "x" + std::to_string(static_cast<int>(real.y)));
  SDL_SetWindowFullscreen(window_, 0);
  // Windowed at the size it kept, so the picture is scaled to what is on the display.
  SDL_SetWindowSize(window_, static_cast<int>(real.x), static_cast<int>(real.y));
  return true;
}

Letterbox Window::letterbox(Vec2 logical_size) const {
  return Letterbox(size(), logical_size);
}

}  // namespace eng

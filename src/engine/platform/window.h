// The game's window and its SDL renderer: resizable, titled, windowed or full screen.
// The picture is drawn at the logical 1920x1080 and SDL scales and letterboxes it to
// the window, mapping mouse positions back to the logical screen on the way in.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/input/letterbox.h"
#include "engine/platform/fullscreen_watch.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Window {
 public:
  // Opening (SDL video must be up); null with a console message when it cannot. With
  // `vsync` the renderer waits for the display on present where the driver can. With
  // `fullscreen` it opens full screen on the desktop; `width` x `height` is then the
  // size it takes when it leaves full screen.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                      bool vsync = true, bool fullscreen = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // SDL handles
  SDL_Window* sdl_window() const { return window_; }
  SDL_Renderer* sdl_renderer() const { return renderer_; }

  // Display mode and size
  Vec2 size() const;  // in window pixels
  void set_size(int width, int height);
  bool is_fullscreen() const;
  void set_fullscreen(bool fullscreen);  // desktop full screen, so no mode switch
  bool is_minimized() const;
  // The size the window really has on the display, which differs from size() while a
  // full-screen request is unanswered; size() where the system cannot tell.
  Vec2 real_size() const;
  // Once a frame: a full-screen request the display has not granted within a short grace
  // is given up, so the picture is scaled to the window it really has instead of cut off.
  // True when it gave one up.
  bool settle(double real_dt);
  // Where the picture sits in the window.
  Letterbox letterbox(Vec2 logical_size = {1920.0f, 1080.0f}) const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  FullscreenWatch fullscreen_watch_;
};

}  // namespace eng

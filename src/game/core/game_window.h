// The game's window as the settings see it: its size in window pixels and whether it
// fills the display. The window loop installs the real window; headless (tests, tools)
// a stand-in remembers what it was last told, starting windowed at 1280x720.
#pragma once

#include <memory>

namespace eng {
class Window;
}

namespace qm {

class global_settings;

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool is_fullscreen() const = 0;
  // Headless windows are never minimised.
  virtual bool is_minimized() const { return false; }
  virtual void set_fullscreen(bool fullscreen) = 0;
  virtual void set_size(int width, int height) = 0;
};

// The window in use.
GameWindow& game_window();
// Whether the window in use is the headless stand-in as it starts (windowed, 1280x720).
bool game_window_is_fresh_headless();

// Installs `window` (not owned; nullptr: a fresh headless stand-in) for as long as the
// guard lives, then puts back the one it replaced, stand-in and all. Guards nest.
class ScopedGameWindow {
 public:
  explicit ScopedGameWindow(eng::Window* window);
  ~ScopedGameWindow();
  ScopedGameWindow(const ScopedGameWindow&) = delete;
  ScopedGameWindow& operator=(const ScopedGameWindow&) = delete;

 private:
  std::unique_ptr<GameWindow> previous_;
};

// The display mode of the settings: fullscreen, or windowed at the stored size. A
// window leaving fullscreen takes the stored size again, which the settings panel
// wrote before it went fullscreen; one that is already windowed keeps its size, which
// the player may have dragged.
void apply_display_mode(const global_settings& settings, bool opening = false);

}  // namespace qm

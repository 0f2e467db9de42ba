// The game's window as the settings see it: its size in window pixels and whether it
// fills the display. The window loop installs the real window; headless (tests, tools)
// a stand-in remembers what it was last told, starting windowed at 1280x720.
#pragma once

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
// Installs `window` (not owned); nullptr goes back to a fresh headless stand-in.
void set_game_window(eng::Window* window);

// The display mode of the settings: fullscreen, or windowed at the stored size. A
// window leaving fullscreen takes the stored size again, which the settings panel
// wrote before it went fullscreen; one that is already windowed keeps its size, which
// the player may have dragged.
void apply_display_mode(const global_settings& settings, bool opening = false);

}  // namespace qm

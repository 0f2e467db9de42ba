/*
 * Keeps one installed window behind a common interface, so callers work the same with a real
 * window or none. A headless one is there from the first call; a ScopedGameWindow swaps in another
 * and puts the earlier one back when destroyed. apply_display_mode acts on whichever is installed.
 */
#include "game/core/game_window.h"

#include <memory>
#include <utility>

#include "engine/platform/window.h"
#include "game/save/global_settings.h"

namespace qm {
namespace {

class RealWindow final : public GameWindow {
 public:
  explicit RealWindow(eng::Window& window) : window_(window) {}
  int width() const override { return static_cast<int>(window_.size().x); }
  int height() const override { return static_cast<int>(window_.size().y); }
  bool is_fullscreen() const override { return window_.is_fullscreen(); }
  bool is_minimized() const override { return window_.is_minimized(); }
  void set_fullscreen(bool fullscreen) override { window_.set_fullscreen(fullscreen); }
  void set_size(int width, int height) override { window_.set_size(width, height); }

 private:
  eng::Window& window_;
};

class HeadlessWindow final : public GameWindow {
 public:
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool is_fullscreen() const override { return fullscreen_; }
  void set_fullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  void set_size(int width, int height) override {
    // A size with either side zero or negative is dropped whole: 800 by 0 changes neither side.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = 1280;
  int height_ = 720;
  bool fullscreen_ = false;
};

std::unique_ptr<GameWindow>& installed() {
  static std::unique_ptr<GameWindow> window = std::make_unique<HeadlessWindow>();
  return window;
}

}  // namespace

GameWindow& game_window() {
  return *installed();
}

namespace {
std::unique_ptr<GameWindow> window_for(eng::Window* window) {
  if (window) return std::make_unique<RealWindow>(*window);
  return std::make_unique<HeadlessWindow>();
}
}  // namespace

// The cast gives null for a real window, so the answer is then false; a headless one resized back
// to 1280 by 720 counts as fresh again.
bool game_window_is_fresh_headless() {
  const auto* headless = dynamic_cast<const HeadlessWindow*>(installed().get());
  const HeadlessWindow fresh;
  return headless && headless->width() == fresh.width() &&
         headless->height() == fresh.height() && !headless->is_fullscreen();
}

// Nested scopes must end in reverse order, or a destructor would put back the wrong window.
ScopedGameWindow::ScopedGameWindow(eng::Window* window)
    : previous_(std::exchange(installed(), window_for(window))) {}

ScopedGameWindow::~ScopedGameWindow() {
  installed() = std::move(previous_);
}

void apply_display_mode(const global_settings& settings, bool opening) {
  GameWindow& window = game_window();
  if (settings.fullscreen) {
    if (!window.is_fullscreen()) window.set_fullscreen(true);
    return;
  }
  // A window already out of full screen keeps its present size unless opening is true.
  if (window.is_fullscreen() || opening) {
    window.set_fullscreen(false);
    window.set_size(settings.screen_res_x, settings.screen_res_y);
  }
}

}  // namespace qm

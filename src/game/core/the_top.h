// The top-level scene: the interface root that lives as long as the game runs. It
// starts the store client, mutes the master bus until the title screen applies the
// saved volumes, applies the language of the settings file and its default font, shows
// the first screen as its child, and performs every later change of screen that a
// screen asks for through `Events.change_scene`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/gui_root.h"

namespace eng {
class ColorRect;
}

namespace qm {

class the_top : public eng::GuiRoot {
 public:
  // The game's store application number.
  static constexpr std::int64_t STORE_APP_ID = 0;  // assigned by the store at release
  // The store page a browser opens when the store's client cannot.
  static constexpr const char* STORE_PAGE = "https://store.steampowered.com/";
  static constexpr float STARTUP_MASTER_DB = -72.0f;

  // Construction: points the store client at the game and starts it.
  explicit the_top(const eng::UiTheme& theme = eng::UiTheme::fallback());

  // Chooses the theme's default font by the current locale.
  void setup_fonts();
  // Replaces the current screen with a new instance of the scene at `path_to_scene`.
  void _change_scene(const std::string& path_to_scene);

  // The current screen (nullptr before start-up or when a scene could not be built).
  eng::Node* get_screen() const { return screen_; }
  eng::ColorRect* get_color_rect() const { return color_rect; }

 protected:
  void _enter_tree() override;

 private:
  // Takes every child out of the tree (their leaving work runs now) and frees them at
  // the end of the frame, since the emitter may still be running on one of them.
  void drop_children();
  void show_screen(const std::string& path);

  eng::ColorRect* color_rect = nullptr;
  eng::Node* screen_ = nullptr;
};

}  // namespace qm

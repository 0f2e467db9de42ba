// The engine's test screen, shown until the game's own top-level scene takes over and
// used by the screenshot tool: labels, a two-colour rich-text line with [shake], three
// buttons that react to the mouse, the keyboard and the gamepad (with click and hover
// sounds), a row of drawn icons, readouts of the last input and the connected gamepad,
// and the synthesised intro track playing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/music_player.h"
#include "engine/platform/screen_context.h"
#include "engine/ui/gui_root.h"

namespace eng {

class Button;
class Label;

class TestScreen : public GuiRoot {
 public:
  static constexpr const char* MUSIC_TRACK = "bgm_in";

  // Construction
  explicit TestScreen(ScreenContext& context);
  ~TestScreen() override;

  // Parts, for tests
  Button* get_button(int index) const;  // 0..2
  const std::string& get_status() const;
  bool is_music_playing() const { return music_.is_playing(); }

 protected:
  void _ready() override;
  void _input(InputEvent& event) override;

 private:
  void on_button_pressed(const std::string& name);

  AudioServer& audio_;
  MusicPlayer music_;
  Button* buttons_[3] = {};
  Label* status_ = nullptr;
  Label* last_input_ = nullptr;
  Label* gamepad_ = nullptr;
};

std::unique_ptr<Node> make_test_screen(ScreenContext& context);

}  // namespace eng

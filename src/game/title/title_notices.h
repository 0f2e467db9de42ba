// The title screen's credits panel and its update notice. The credits cover the menu
// until their cover is clicked. The notice tells what the latest update brought: it
// shows at start-up until its close button records it as seen in the meta file, and
// the update-log button brings it back at any time.
#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class TitleNotices {
 public:
  static constexpr float MESSAGE_PAD = 7;
  static constexpr float NOTICE_PAD = 30;
  static constexpr float LINKS_GAP = 20;

  struct Seams {
    std::function<void(const std::string& sound)> play_sound;  // none: silent
    std::function<void()> hide_main_buttons;
    std::function<void()> show_main_buttons;
    std::function<bool()> is_controller;  // none: pointer mode
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"hide_main_buttons", &Seams::hide_main_buttons},
                                       NamedSeam{"show_main_buttons", &Seams::show_main_buttons},
                                       NamedSeam{"is_controller", &Seams::is_controller}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the credits panel, the notice and the update-log button (all but the button
  // hidden) to `screen`.
  void build(eng::Control& screen);

  // Credits
  void _on_credits_button_pressed();
  void _on_credits_coverer_pressed();
  void _on_credits_button_mouse_entered();
  bool credits_open() const;

  // Update notice
  // Sizes the notice to its message (once, before it first shows).
  void setup_error();
  // Shows the notice when the meta file has not recorded the current update as seen.
  void show_if_unseen();
  void _on_update_log_button_pressed();
  // Hides the notice and records the update as seen.
  void _on_close_button_pressed();
  bool notice_shown() const;

  Seams seams;
  eng::Button* credits_coverer = nullptr;
  eng::Button* credits_close = nullptr;
  eng::Control* credits_panel = nullptr;
  eng::RichTextLabel* credits_title = nullptr;
  eng::RichTextLabel* credits_subtitle = nullptr;
  eng::Control* update_notice = nullptr;
  eng::Control* title_frame = nullptr;
  eng::Control* message_frame = nullptr;
  eng::RichTextLabel* message = nullptr;
  eng::Control* links_row = nullptr;
  eng::Button* close_button = nullptr;
  eng::Button* update_log_button = nullptr;

 private:
  void show_notice();
  bool sized_ = false;
};

}  // namespace qm

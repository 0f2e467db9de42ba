// The title screen's input routing: it tells pad use from pointer use (the same rule as
// the run screen), enters gamepad mode on the first pad input and stays in it for the
// screen's life, hides the cursor 3 s after the last pad input and shows it again on a
// key, a click or a real pointer move, passes pointer moves on to the camera, and maps the
// pad's cancel and settings actions: cancel closes the first open panel of the chain,
// settings opens the settings panel.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "game/core/seam_list.h"

namespace eng {
struct InputEvent;
}

namespace qm {

class TitleController {
 public:
  static constexpr double CURSOR_HIDE_S = 3.0;

  // One panel of the cancel chain: whether it is open, and its own closing handler.
  struct CancelStep {
    std::function<bool()> shown;
    std::function<void()> close;
  };

  struct Seams {
    // The switch of every control to gamepad focus (toggle_controller); none: nothing.
    std::function<void()> toggle_controller;
    // Restarts (seconds > 0) or stops (0) the cursor's hide timer; none: nothing.
    std::function<void(double seconds)> cursor_timer;
    // A pointer move, for the camera's drift; none: nothing.
    std::function<void(eng::Vec2 pointer)> pointer_moved;
    // The settings shortcut: whether the Settings button is on show, and opening it.
    std::function<bool()> settings_button_shown;
    std::function<void()> open_settings;
    // The set-up panel's character and difficulty steps ("ControllerAltUp", "...Down",
    // "...Prev", "...Next"); answers whether the panel took the action. None: not taken.
    std::function<bool(const std::string& action)> step_choice;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"toggle_controller", &Seams::toggle_controller},
                     NamedSeam{"cursor_timer", &Seams::cursor_timer},
                     NamedSeam{"pointer_moved", &Seams::pointer_moved},
                     NamedSeam{"settings_button_shown", &Seams::settings_button_shown},
                     NamedSeam{"open_settings", &Seams::open_settings},
                     NamedSeam{"step_choice", &Seams::step_choice}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Takes an input event; answers whether it consumed it.
  bool on_input(eng::InputEvent& e);
  void set_is_controller(bool on);
  bool is_controller() const { return is_controller_; }
  void _on_cursor_hide_timer_timeout();

  Seams seams;
  // Panels in the order the cancel action closes them; the first open one closes.
  std::vector<CancelStep> cancel_chain;

 private:
  bool is_controller_ = false;
  // Whether the pointer has been used since the last pad input (the console says when
  // the player swaps).
  bool pad_in_use_ = false;
};

}  // namespace qm

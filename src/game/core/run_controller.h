// The run screen played with a gamepad or the keyboard alone: it tells pad use from
// pointer use, switches the screen into controller mode on the first pad input (a stick
// moved past 0.2 or any pad button), hides the mouse cursor after 3 s of pad use and
// shows it again on a key, a click, a touch or a pointer move of more than 2 px, maps the
// named actions to focus jumps and panel commands, and lets the camera drift with the
// pointer. The run screen fills the seams with its controls; the pill row answers the
// pill action itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/math.h"
#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
struct InputEvent;
}  // namespace eng

namespace qm {

class RunController {
 public:
  static constexpr double CURSOR_HIDE_S = 3.0;

  struct Seams {
    // Every control of the run screen takes the gamepad focus (true) or none does.
    std::function<void(bool)> set_focusable;
    // The control that takes the focus on the switch to controller mode and when a
    // direction is pressed with nothing focused; none: nothing.
    std::function<eng::Control*()> recovery_focus;
    // The control a focus action lands on ("ControllerRt", "ControllerX", ...); none or
    // null: the action does nothing.
    std::function<eng::Control*(std::string_view action)> focus_target;
    // Panels: whether the settings panel is open, its opening and closing.
    std::function<bool()> settings_open;
    std::function<void()> open_settings;
    std::function<void()> close_settings;
    // The give-up panel ("ControllerReplay", "REPLAY") and the deck viewer, the same
    // three each; none: never open.
    std::function<bool()> give_up_open;
    std::function<void()> open_give_up;
    std::function<void()> close_give_up;
    std::function<bool()> deck_viewer_open;
    std::function<void()> close_deck_viewer;
    // The news channel's holder, closed as its cover closes it; none: never open.
    std::function<bool()> news_open;
    std::function<void()> close_news;
    // The run is won or over: "REPLAY" offers no give-up any more. None: it is not.
    std::function<bool()> run_finished;
    // The back-to-home command; the run screen refuses it while its home button is off.
    std::function<void()> go_home;
    // Every pointer move, with the pointer on the logical screen (the camera drift).
    std::function<void(eng::Vec2)> pointer_moved;
    // The deck viewer's next or previous view (the deck button's cycle); answers
    // whether the cycle is usable.
    std::function<bool(bool next)> cycle_deck_view;
    // The hand out of a modification mode; answers whether it was in one.
    std::function<bool()> end_hand_mode;
    // The focused control, if any.
    std::function<eng::Control*()> focused;
    // Restarts (seconds > 0) or stops (0) the cursor's hide timer.
    std::function<void(double seconds)> cursor_timer;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"set_focusable", &Seams::set_focusable},
                                       NamedSeam{"recovery_focus", &Seams::recovery_focus},
                                       NamedSeam{"focus_target", &Seams::focus_target},
                                       NamedSeam{"settings_open", &Seams::settings_open},
                                       NamedSeam{"open_settings", &Seams::open_settings},
                                       NamedSeam{"close_settings", &Seams::close_settings},
                                       NamedSeam{"give_up_open", &Seams::give_up_open},
                                       NamedSeam{"open_give_up", &Seams::open_give_up},
                                       NamedSeam{"close_give_up", &Seams::close_give_up},
                                       NamedSeam{"deck_viewer_open", &Seams::deck_viewer_open},
                                       NamedSeam{"close_deck_viewer", &Seams::close_deck_viewer},
                                       NamedSeam{"news_open", &Seams::news_open},
                                       NamedSeam{"close_news", &Seams::close_news},
                                       NamedSeam{"run_finished", &Seams::run_finished},
                                       NamedSeam{"go_home", &Seams::go_home},
                                       NamedSeam{"pointer_moved", &Seams::pointer_moved},
                                       NamedSeam{"cycle_deck_view", &Seams::cycle_deck_view},
                                       NamedSeam{"end_hand_mode", &Seams::end_hand_mode},
                                       NamedSeam{"focused", &Seams::focused},
                                       NamedSeam{"cursor_timer", &Seams::cursor_timer}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Takes an input event; answers whether it consumed it.
  bool on_input(eng::InputEvent& e);
  // The hide timer ran out.
  void _on_cursor_hide_timer_timeout();
  void set_is_controller(bool on);
  bool is_controller() const { return is_controller_; }
  // The controls take the focus by the directions: in controller mode, and once an arrow
  // key was pressed (so the keyboard alone reaches the hand and the deck viewer's cards,
  // without the pad's glyphs and cursor hiding).
  bool focus_navigation() const { return is_controller_ || keys_navigate_; }

  Seams seams;

 private:
  bool cancel();
  void focus(eng::Control* c);

  bool is_controller_ = false;
  bool keys_navigate_ = false;
};

}  // namespace qm

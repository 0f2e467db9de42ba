#include "game/core/run_controller.h"

#include "engine/core/input_event.h"
#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/ui/control.h"
#include "game/ui/input_device.h"

namespace qm {

void RunController::set_is_controller(bool on) {
  if (on == is_controller_) return;
  is_controller_ = on;
  if (!on) return;
  eng::log_info("SWAPPED TO JOYPAD");
  if (seams.set_focusable) seams.set_focusable(true);
  if (seams.recovery_focus) focus(seams.recovery_focus());
}

void RunController::focus(eng::Control* c) {
  if (!c || !c->is_visible_in_tree()) return;
  if (c->get_focus_mode() == eng::Control::FOCUS_NONE) c->set_focus_mode(eng::Control::FOCUS_ALL);
  c->grab_focus();
}

// The topmost panel closes first, as its cover would; with none up, a hand mode ends.
bool RunController::cancel() {
  auto open = [](const std::function<bool()>& is_open) { return is_open && is_open(); };
  auto close = [](const std::function<void()>& closer) {
    if (closer) closer();
    return true;
  };
  if (open(seams.settings_open)) return close(seams.close_settings);
  if (open(seams.give_up_open)) return close(seams.close_give_up);
  if (open(seams.news_open)) return close(seams.close_news);
  if (open(seams.deck_viewer_open)) return close(seams.close_deck_viewer);
  return seams.end_hand_mode && seams.end_hand_mode();
}

void RunController::_on_cursor_hide_timer_timeout() {
  eng::Input::singleton().set_mouse_visible(false);
}

bool RunController::on_input(eng::InputEvent& e) {
  if (is_pad_input(e)) {
    set_is_controller(true);
    if (seams.cursor_timer) seams.cursor_timer(CURSOR_HIDE_S);
  } else if (is_pointer_or_key_input(e)) {
    eng::Input::singleton().set_mouse_visible(true);
    if (seams.cursor_timer) seams.cursor_timer(0);
  }
  if (e.kind == eng::InputEvent::Kind::MouseMotion && seams.pointer_moved)
    seams.pointer_moved(e.position);
  if (e.kind != eng::InputEvent::Kind::Action || !e.pressed || e.echo) return false;

  const std::string& a = e.action;
  if (a == "ui_up" || a == "ui_down" || a == "ui_left" || a == "ui_right") {
    // The first arrow makes every control reachable, the cards included; the focus a
    // click left stays where it is.
    if (!focus_navigation()) {
      keys_navigate_ = true;
      if (seams.set_focusable) seams.set_focusable(true);
    }
    // The run screen's own recovery: a direction with nothing focused lands on the hand.
    if (seams.focused && !seams.focused() && seams.recovery_focus) {
      if (seams.set_focusable) seams.set_focusable(true);
      focus(seams.recovery_focus());
      return true;
    }
    return false;
  }
  if (a == "ControllerSettings") {
    if (seams.open_settings) seams.open_settings();
    // Opened from the pad or the keys, the panel takes the focus from the screen under it.
    if (seams.recovery_focus) focus(seams.recovery_focus());
    return true;
  }
  if (a == "ControllerCancel") return cancel();
  if (a == "ControllerHome") {
    if (seams.go_home) seams.go_home();
    return true;
  }
  if (a == "ControllerReplay" || a == "REPLAY") {
    // A won or lost run has its own end screen to leave by.
    if (a == "REPLAY" && seams.run_finished && seams.run_finished()) return false;
    if (seams.open_give_up) seams.open_give_up();
    return true;
  }
  if (a == "ControllerAltNext" || a == "ControllerAltPrev")
    return seams.cycle_deck_view && seams.cycle_deck_view(a == "ControllerAltNext");
  if (a == "ControllerRt" || a == "ControllerX" || a == "ControllerY" || a == "ControllerDeck" ||
      a == "ControllerModif") {
    if (seams.focus_target) focus(seams.focus_target(a));
    return true;
  }
  return false;
}

}  // namespace qm

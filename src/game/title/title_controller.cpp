/*
 * Sorts each event by device, then passes pointer moves on, and finally turns fresh action presses
 * into panel commands. Only that last stage can consume an event, so a pad press can switch the
 * mode and still do its own job.
 */
#include "game/title/title_controller.h"

#include "engine/core/input_event.h"
#include "engine/input/input.h"
#include "engine/io/log.h"
#include "game/ui/input_device.h"

namespace qm {

void TitleController::set_is_controller(bool on) {
  // Gamepad mode lasts for the screen's life once on.
  if (!on || is_controller_) return;
  is_controller_ = true;
  if (seams.toggle_controller) seams.toggle_controller();
}

void TitleController::_on_cursor_hide_timer_timeout() {
  eng::Input::singleton().set_mouse_visible(false);
}

bool TitleController::on_input(eng::InputEvent& e) {
  if (is_pad_input(e)) {
    if (!is_controller_) {
      set_is_controller(true);
      eng::log_info("SWAPPED TO JOYPAD");
    }
    // Gamepad mode never ends, so this second flag tells which device was used last, and the swap
    // back is logged once rather than on every key or pointer event.
    pad_in_use_ = true;
    if (seams.cursor_timer) seams.cursor_timer(CURSOR_HIDE_S);
  } else if (is_pointer_or_key_input(e) && is_controller_) {
    // Stopped first, or a pending timeout would hide the cursor again.
    if (seams.cursor_timer) seams.cursor_timer(0);
    eng::Input::singleton().set_mouse_visible(true);
    if (pad_in_use_) eng::log_info("SWAPPED TO KEYMOU");
    pad_in_use_ = false;
  }

  // Even a trembling pointer moves the drift.
  if (e.kind == eng::InputEvent::Kind::MouseMotion && seams.pointer_moved)
    seams.pointer_moved(e.position);

  if (e.kind != eng::InputEvent::Kind::Action || !e.pressed || e.echo) return false;
  if (e.action == "ControllerCancel") {
    // An open step without a close handler still consumes the press.
    for (const CancelStep& step : cancel_chain) {
      if (step.shown && step.shown()) {
        if (step.close) step.close();
        return true;
      }
    }
    return false;
  }
  if (e.action == "ControllerSettings" && seams.settings_button_shown &&
      seams.settings_button_shown() && seams.open_settings) {
    seams.open_settings();
    return true;
  }
  if (e.action.rfind("ControllerAlt", 0) == 0 && seams.step_choice)
    return seams.step_choice(e.action);
  return false;
}

}  // namespace qm

/*
 * Turns mouse and ui_accept events into presses, toggles and signals. _gui_input() hands the
 * events it accepts to press_event(), which tracks the held press and calls activate() on the
 * press or on the release, as action_mode says. toggled_on_ can be true only in toggle mode, while
 * press_attempt_ lasts from a press to its release, a lost capture or disabling.
 */
#include "engine/ui/base_button.h"

namespace eng {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
  set_focus_mode(FOCUS_ALL);
}

void BaseButton::set_disabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  if (disabled) {
    // Dropped without button_up or pressed; a release that comes later finds no press to finish.
    press_attempt_ = false;
    release_focus();
  }
}

void BaseButton::set_toggle_mode(bool toggle) {
  toggle_mode_ = toggle;
  if (!toggle) toggled_on_ = false;
}

bool BaseButton::is_pressed() const {
  return toggle_mode_ ? toggled_on_ : press_attempt_;
}

void BaseButton::set_pressed(bool on) {
  if (!toggle_mode_ || on == toggled_on_) return;
  // Stored before the hook and the signal, so a listener that sets the same state again returns at
  // the check above.
  toggled_on_ = on;
  _toggled(on);
  toggled.emit(on);
}

void BaseButton::set_pressed_no_signal(bool on) {
  if (toggle_mode_) toggled_on_ = on;
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
  if (disabled_) return DRAW_DISABLED;
  const bool down = press_attempt_ ? is_hovered() : false;
  // A held press inverts the look: toggled on, held and hovered gives true != true, so the button
  // draws as DRAW_HOVER.
  const bool on = toggle_mode_ ? toggled_on_ != down : down;
  if (on) return is_hovered() ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
  return is_hovered() ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::_gui_input(InputEvent& event) {
  if (disabled_) return;
  if (event.kind == InputEvent::Kind::MouseButton && event.button_index == MOUSE_BUTTON_LEFT) {
    // A release counts only over the button it was pressed on.
    if (!event.pressed && !has_point(event.position)) {
      if (press_attempt_) {
        press_attempt_ = false;
        button_up.emit();
      }
      event.handled = true;
      return;
    }
    press_event(event.pressed);
    event.handled = true;
  } else if (event.is_action("ui_accept") && !event.echo && has_focus()) {
    press_event(event.pressed);
    event.handled = true;
  }
}

void BaseButton::_capture_lost() {
  if (!press_attempt_) return;
  press_attempt_ = false;
  button_up.emit();
}

void BaseButton::press_event(bool down) {
  if (down) {
    press_attempt_ = true;
    button_down.emit();
    if (action_mode == ACTION_MODE_BUTTON_PRESS) activate();
    return;
  }
  if (!press_attempt_) return;  // a release without its press
  // Cleared before activate(), so outside toggle mode a listener of pressed reads is_pressed() as
  // false here.
  press_attempt_ = false;
  if (action_mode == ACTION_MODE_BUTTON_RELEASE) activate();
  button_up.emit();
}

void BaseButton::activate() {
  if (toggle_mode_) {
    toggled_on_ = !toggled_on_;
    _toggled(toggled_on_);
    toggled.emit(toggled_on_);
  }
  _pressed();
  pressed.emit();
}

}  // namespace eng

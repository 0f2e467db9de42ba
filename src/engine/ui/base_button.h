// What every button shares: the pressed / hovered / disabled states, press by the left
// mouse button or by ui_accept while focused, toggle mode, and the signals. A press
// that is let go outside the button does nothing. A disabled button takes no input and
// no focus, and drops a press in progress.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class BaseButton : public Control {
 public:
  enum ActionMode { ACTION_MODE_BUTTON_PRESS, ACTION_MODE_BUTTON_RELEASE };
  enum DrawMode { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };

  // Construction
  explicit BaseButton(std::string name = "BaseButton");

  // State
  bool is_disabled() const override { return disabled_; }
  void set_disabled(bool disabled);
  bool is_toggle_mode() const { return toggle_mode_; }
  void set_toggle_mode(bool toggle);
  bool is_pressed() const;  // toggled on, or held down now
  bool get_button_pressed() const { return is_pressed(); }
  void set_pressed(bool pressed);            // toggle mode only; emits `toggled` on change
  void set_pressed_no_signal(bool pressed);  // toggle mode only
  void set_button_pressed(bool pressed) { set_pressed(pressed); }
  ActionMode action_mode = ACTION_MODE_BUTTON_RELEASE;
  DrawMode get_draw_mode() const;

  // Signals
  Signal<> pressed;
  Signal<> button_down;
  Signal<> button_up;
  Signal<bool> toggled;

 protected:
  void _gui_input(InputEvent& event) override;
  void _capture_lost() override;
  // Subclass hooks, run before the signals.
  virtual void _pressed() {}
  virtual void _toggled(bool /*on*/) {}

 private:
  void press_event(bool down);
  void activate();

  bool disabled_ = false;
  bool toggle_mode_ = false;
  bool toggled_on_ = false;
  bool press_attempt_ = false;  // a press began on this button and is still held
};

}  // namespace eng

// A button that stays down once pressed and comes up on the next press: toggle mode on,
// `button_pressed` its state, `toggled(bool)` on every change.
#pragma once

#include "engine/ui/button.h"

namespace eng {

class ToggleButton : public Button {
 public:
  explicit ToggleButton(std::string text = "", std::string name = "ToggleButton")
      : Button(std::move(text), std::move(name)) {
    set_toggle_mode(true);
  }
};

}  // namespace eng

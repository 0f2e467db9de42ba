// One input event as the scene tree delivers it to `_input`. The input layer fills it
// from the platform (keys, mouse, gamepad) or from the action map; a node that consumes
// the event sets `handled`, which stops the delivery to the nodes after it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

struct InputEvent {
  enum class Kind {
    Key,
    MouseButton,
    MouseMotion,
    MouseWheel,
    PadButton,
    PadAxis,
    Action,
    Text,
    Touch,      // a finger down (`pressed`) or lifted
    TouchDrag,  // a finger moved while down
  };

  // Queries
  bool is_action(std::string_view name) const { return kind == Kind::Action && action == name; }
  bool is_action_pressed(std::string_view name) const { return is_action(name) && pressed; }
  bool is_action_released(std::string_view name) const { return is_action(name) && !pressed; }

  Kind kind = Kind::Key;
  int keycode = 0;          // Key: the platform key code
  int button_index = 0;     // MouseButton, PadButton
  int axis = 0;             // PadAxis: which axis
  float axis_value = 0.0f;  // PadAxis: -1..1
  bool pressed = false;
  bool echo = false;   // Key: a repeat while held
  Vec2 position;       // mouse (or finger) position on the logical screen
  Vec2 delta;          // MouseMotion, TouchDrag: movement; MouseWheel: scroll amount
  std::string action;  // Action: the action's name ("ui_accept", ...)
  std::string text;    // Text: the characters typed (UTF-8), for text fields
  bool handled = false;
  // A control took it (set by the GUI root), or took the raw event this action comes
  // from: the GUI does not act on it again.
  bool gui_taken = false;
};

}  // namespace eng

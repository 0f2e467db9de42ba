// Input events built from literals, for the UI tests.
#pragma once

#include <string>

#include "engine/core/input_event.h"

namespace ui_test {

// Each builder starts from a default InputEvent, sets the kind and the few fields that go with it,
// and returns it by value. Keep the result in a variable when the test reads handled after pushing
// it.
inline eng::InputEvent motion(float x, float y) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::MouseMotion;
  e.position = {x, y};
  return e;
}

// The default index of 1 is the button that presses controls in these tests; 3 is the right
// button.
inline eng::InputEvent button(float x, float y, bool pressed, int index = 1) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::MouseButton;
  e.position = {x, y};
  e.pressed = pressed;
  e.button_index = index;
  return e;
}

inline eng::InputEvent action(const std::string& name, bool pressed = true) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Action;
  e.action = name;
  e.pressed = pressed;
  return e;
}

inline eng::InputEvent wheel(float dy) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::MouseWheel;
  e.delta = {0.0f, dy};
  return e;
}

inline eng::InputEvent text(const std::string& typed) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Text;
  e.text = typed;
  return e;
}

}  // namespace ui_test

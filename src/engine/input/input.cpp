/*
 * Turns press and release events into state that can be polled at any point in a frame. Each
 * action remembers whether it is held and the frame numbers of its last press and release; the
 * "just" queries compare those with the current frame, so nothing needs clearing when a frame
 * begins.
 */
#include "engine/input/input.h"

namespace eng {

Input& Input::singleton() {
  static Input input;
  return input;
}

void Input::reset() {
  actions_.clear();
  // Starts at 1 because a stamp of 0 means never: at frame 0 a fresh action would read as just
  // pressed.
  frame_ = 1;
  mouse_position_ = {};
  controller_type_ = ControllerType::None;
  cursor_shape_ = CursorShape::Normal;
  mouse_visible_ = true;
  mouse_confined_ = false;
  controller_type_changed.disconnect_all();
}

void Input::parse_input_event(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::MouseMotion:
    case InputEvent::Kind::MouseButton:
    case InputEvent::Kind::MouseWheel:
      mouse_position_ = event.position;
      break;
    case InputEvent::Kind::Action:
      // An echo repeats a held action: it is no new press.
      if (event.echo) break;
      if (event.pressed) {
        action_press(event.action);
      } else {
        action_release(event.action);
      }
      break;
    default:
      break;
  }
}

void Input::action_press(std::string_view action) {
  auto it = actions_.find(action);
  if (it == actions_.end()) it = actions_.emplace(std::string(action), ActionState{}).first;
  it->second.pressed = true;
  it->second.pressed_frame = frame_;
}

void Input::action_release(std::string_view action) {
  auto it = actions_.find(action);
  // Releasing an action that is not held leaves no stamp, so it never reads as just released.
  if (it == actions_.end() || !it->second.pressed) return;
  it->second.pressed = false;
  it->second.released_frame = frame_;
}

bool Input::is_action_pressed(std::string_view action) const {
  auto it = actions_.find(action);
  return it != actions_.end() && it->second.pressed;
}

bool Input::is_action_just_pressed(std::string_view action) const {
  auto it = actions_.find(action);
  // Ignores `pressed`, so a tap already released in this frame still counts.
  return it != actions_.end() && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(std::string_view action) const {
  auto it = actions_.find(action);
  return it != actions_.end() && it->second.released_frame == frame_;
}

void Input::set_controller_type(ControllerType type) {
  // Listeners hear real changes only, and the new type is stored before they are called.
  if (type == controller_type_) return;
  controller_type_ = type;
  controller_type_changed.emit(type);
}

}  // namespace eng

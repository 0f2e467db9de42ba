// The input state the game asks about between events: which actions are held, which
// were pressed or released during the current frame, where the mouse is, which kind of
// gamepad is connected (for button glyphs), and what the mouse cursor should look like.
// The window loop feeds it every event it delivers and starts each frame with
// `begin_frame`; tests feed it events or `action_press` directly. There is one for the
// game (`Input::singleton()`), reset between tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/input_event.h"
#include "engine/core/signal.h"
#include "engine/input/controller_type.h"
#include "engine/input/mouse_cursor_shape.h"

namespace eng {

class Input {
 public:
  // The game's input state
  static Input& singleton();
  void reset();  // nothing held, frame 0, no controller, the normal cursor shown

  // Feeding
  void begin_frame() { ++frame_; }
  std::uint64_t frame() const { return frame_; }
  void parse_input_event(const InputEvent& event);
  void action_press(std::string_view action);
  void action_release(std::string_view action);

  // Actions. "Just" means during the current frame: a press and release within one frame
  // reads as both just pressed and just released, so a quick tap is never lost.
  bool is_action_pressed(std::string_view action) const;
  bool is_action_just_pressed(std::string_view action) const;
  bool is_action_just_released(std::string_view action) const;

  // Mouse
  Vec2 get_mouse_position() const { return mouse_position_; }

  // Gamepad
  ControllerType get_controller_type() const { return controller_type_; }
  void set_controller_type(ControllerType type);
  Signal<ControllerType> controller_type_changed;

  // Cursor (the window applies these each frame)
  void set_mouse_visible(bool visible) { mouse_visible_ = visible; }
  bool is_mouse_visible() const { return mouse_visible_; }
  // Hidden and held inside the window (the tutorial's gamepad mode).
  void set_mouse_confined(bool confined) { mouse_confined_ = confined; }
  bool is_mouse_confined() const { return mouse_confined_; }
  void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
  CursorShape get_cursor_shape() const { return cursor_shape_; }

 private:
  struct ActionState {
    bool pressed = false;
    std::uint64_t pressed_frame = 0;  // 0: never
    std::uint64_t released_frame = 0;
  };

  std::map<std::string, ActionState, std::less<>> actions_;
  std::uint64_t frame_ = 1;
  Vec2 mouse_position_;
  ControllerType controller_type_ = ControllerType::None;
  CursorShape cursor_shape_ = CursorShape::Normal;
  bool mouse_visible_ = true;
  bool mouse_confined_ = false;
};

}  // namespace eng

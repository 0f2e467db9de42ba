// One physical input that can trigger a named action: a key (with the exact state of
// Shift, Ctrl and Alt), a mouse button, a direction of the mouse wheel, a gamepad button
// or one direction of a gamepad axis. Codes are SDL's, kept as ints so that headers
// need not include SDL.
#pragma once

namespace eng {

struct InputBinding {
  enum class Device { Key, MouseButton, MouseWheel, PadButton, PadAxis };

  static constexpr int MOD_NONE = 0;
  static constexpr int MOD_SHIFT = 1;
  static constexpr int MOD_CTRL = 2;
  static constexpr int MOD_ALT = 4;

  // Makers
  static constexpr InputBinding key(int keycode, int modifiers = MOD_NONE) {
    return {Device::Key, keycode, modifiers, 0};
  }
  static constexpr InputBinding mouse_button(int button) {
    return {Device::MouseButton, button, MOD_NONE, 0};
  }
  // +1: the wheel turned up (away from the player), -1: down; `horizontal` for the
  // sideways wheel (+1 right).
  static constexpr InputBinding wheel(int direction, bool horizontal = false) {
    return {Device::MouseWheel, horizontal ? 1 : 0, MOD_NONE, direction};
  }
  static constexpr InputBinding pad_button(int button) {
    return {Device::PadButton, button, MOD_NONE, 0};
  }
  // +1: the positive half of the axis (right, down, a trigger pulled), -1: the negative.
  static constexpr InputBinding pad_axis(int axis, int direction) {
    return {Device::PadAxis, axis, MOD_NONE, direction};
  }

  constexpr bool operator==(const InputBinding&) const = default;

  Device device = Device::Key;
  int code = 0;       // SDL keycode, mouse button (1 left, 3 right), pad button or pad axis
  int modifiers = 0;  // Key: MOD_* bits that must be held, and no others
  int direction = 0;  // MouseWheel, PadAxis: +1 or -1
};

}  // namespace eng

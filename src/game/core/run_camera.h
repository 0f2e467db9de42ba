// The run screen's camera: it drifts a little toward the pointer while the player has
// that on, and carries the screen shake while shaking is on. Two cameras stand over the
// screen, a shaking one and a still one; with shaking off the still one is current and a
// shake moves nothing. The drift and the shake add up in the screen's position.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Control;
}

namespace qm {

class RunCamera {
 public:
  // The drift: a pointer 640 px right of the camera (180 px below it) gives a drag
  // offset of 0.025, and a full offset of 1 moves the camera by its drag margin, a fifth
  // of half the screen.
  static constexpr float DRIFT_FACTOR = 0.05f;
  static constexpr float DRIFT_SPAN_X = 1280.0f;
  static constexpr float DRIFT_SPAN_Y = 360.0f;
  static constexpr float DRAG_MARGIN = 0.2f;
  static constexpr eng::Vec2 SCREEN_SIZE{1920.0f, 1080.0f};

  // The control the camera moves (the whole run screen).
  void attach(eng::Control* screen) { screen_ = screen; }

  // Settings: the shaking camera current (true) or the still one; the drift on or off
  // (off brings the camera back to the middle).
  void set_shaking(bool on);
  bool shaking() const { return shaking_; }
  void set_mouse_move(bool on);

  // Input: a pointer move, in logical screen pixels; the shake's offset of the moment.
  void pointer_moved(eng::Vec2 pointer);
  void set_shake_offset(eng::Vec2 offset);

  // The drag offsets (each -1 to 1) and where the screen stands now.
  eng::Vec2 drag_offset() const { return drag_; }
  eng::Vec2 screen_offset() const;

 private:
  void apply();

  eng::Control* screen_ = nullptr;
  bool shaking_ = true;
  bool mouse_move_ = false;
  eng::Vec2 drag_;
  eng::Vec2 shake_;
};

}  // namespace qm

/*
 * Keeps the drift and the shake as separate offsets and sets the attached screen's position from
 * both after a change.
 */
#include "game/core/run_camera.h"

#include "engine/ui/control.h"

namespace qm {

void RunCamera::set_shaking(bool on) {
  shaking_ = on;
  apply();
}

void RunCamera::set_mouse_move(bool on) {
  mouse_move_ = on;
  // Without this the screen would stay at its last drift.
  if (!on) drag_ = {};
  apply();
}

void RunCamera::pointer_moved(eng::Vec2 pointer) {
  if (!mouse_move_) return;
  const eng::Vec2 camera = SCREEN_SIZE * 0.5f;
  const float half = DRIFT_FACTOR * 0.5f;
  drag_ = {DRIFT_FACTOR * ((pointer.x - camera.x) + DRIFT_SPAN_X * 0.5f) / DRIFT_SPAN_X - half,
           DRIFT_FACTOR * ((pointer.y - camera.y) + DRIFT_SPAN_Y * 0.5f) / DRIFT_SPAN_Y - half};
  apply();
}

void RunCamera::set_shake_offset(eng::Vec2 offset) {
  shake_ = offset;
  apply();
}

eng::Vec2 RunCamera::screen_offset() const {
  // The camera moving toward the pointer moves the picture the other way.
  const eng::Vec2 half = SCREEN_SIZE * 0.5f;
  // A pointer at x = 1600 gives a drag of 0.025, so the screen moves 0.025 * 0.2 * 960 = 4.8 px
  // left.
  eng::Vec2 at{-drag_.x * DRAG_MARGIN * half.x, -drag_.y * DRAG_MARGIN * half.y};
  if (shaking_) at = at + shake_;
  return at;
}

void RunCamera::apply() {
  if (screen_) screen_->set_position(screen_offset());
}

}  // namespace qm

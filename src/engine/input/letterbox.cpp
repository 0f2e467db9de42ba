/*
 * Converts points and movements between the window and the logical screen, using the picture's
 * rectangle and a scale per axis that the constructor works out once.
 */
#include "engine/input/letterbox.h"

#include <cmath>

#include "engine/render/sdl_renderer.h"

namespace eng {

Letterbox::Letterbox(Vec2 window_size, Vec2 logical_size) : logical_size_(logical_size) {
  // Set before the early return, so a window without area keeps no offset and a scale of 1.
  viewport_ = {{0.0f, 0.0f}, logical_size};
  Rect2 box = SdlRenderer::letterbox(static_cast<int>(std::lround(window_size.x)),
                                     static_cast<int>(std::lround(window_size.y)), logical_size);
  if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;  // minimised: no division by zero
  viewport_ = box;
  // A picture 960 pixels wide for 1920 logical ones gives 0.5, so to_logical() doubles distances.
  scale_ = {box.size.x / logical_size.x, box.size.y / logical_size.y};
}

Vec2 Letterbox::to_logical(Vec2 window_point) const {
  return delta_to_logical(window_point - viewport_.position);
}

Vec2 Letterbox::delta_to_logical(Vec2 window_delta) const {
  return {window_delta.x / scale_.x, window_delta.y / scale_.y};
}

Vec2 Letterbox::to_window(Vec2 logical_point) const {
  return logical_point * scale_ + viewport_.position;
}

}  // namespace eng

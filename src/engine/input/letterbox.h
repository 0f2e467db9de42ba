// How the logical screen (1920x1080) sits in a window of another size, placed as the
// SDL renderer places it (SdlRenderer::letterbox): scaled to fit, centred, with bars on
// the sides left over. Mouse positions come from the window in window pixels and are
// mapped back to the logical screen through it; a point on a bar maps outside.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Letterbox {
 public:
  // Construction. A window without area maps one to one.
  Letterbox() = default;
  explicit Letterbox(Vec2 window_size, Vec2 logical_size = {1920.0f, 1080.0f});
  // Positions already on the logical screen (the window renderer maps them itself).
  static Letterbox identity(Vec2 logical_size = {1920.0f, 1080.0f}) {
    return Letterbox(logical_size, logical_size);
  }

  // Mapping
  Vec2 to_logical(Vec2 window_point) const;
  Vec2 delta_to_logical(Vec2 window_delta) const;
  Vec2 to_window(Vec2 logical_point) const;

  // Geometry
  Vec2 scale() const { return scale_; }         // window pixels per logical pixel, per axis
  Rect2 viewport() const { return viewport_; }  // the picture, in the window
  Vec2 logical_size() const { return logical_size_; }

 private:
  Vec2 logical_size_{1920.0f, 1080.0f};
  Rect2 viewport_{{0.0f, 0.0f}, {1920.0f, 1080.0f}};
  Vec2 scale_{1.0f, 1.0f};
};

}  // namespace eng

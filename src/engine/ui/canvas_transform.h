// Where a control sits on the screen: an offset and a scale (controls never rotate).
// `apply` maps a point of the control's own space to the screen, `inverse` back.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct CanvasTransform {
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};

  constexpr Vec2 apply(Vec2 local) const { return offset + local * scale; }
  constexpr Vec2 inverse(Vec2 global) const {
    return {scale.x != 0.0f ? (global.x - offset.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (global.y - offset.y) / scale.y : 0.0f};
  }
  // This transform followed by a child's local one.
  constexpr CanvasTransform then(Vec2 child_offset, Vec2 child_scale) const {
    return {apply(child_offset), scale * child_scale};
  }
  constexpr bool operator==(const CanvasTransform&) const = default;
};

}  // namespace eng

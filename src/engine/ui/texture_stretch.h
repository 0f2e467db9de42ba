// How a picture fills a box: scaled to it, tiled, kept at its size (at the top-left or
// centred), or scaled keeping its aspect (fitting inside, centred, or covering the box).
#pragma once

#include "engine/render/renderer.h"

namespace eng {

enum StretchMode {
  STRETCH_SCALE,
  STRETCH_TILE,
  STRETCH_KEEP,
  STRETCH_KEEP_CENTERED,
  STRETCH_KEEP_ASPECT,
  STRETCH_KEEP_ASPECT_CENTERED,
  STRETCH_KEEP_ASPECT_COVERED,
};

// Draws `texture` into `box` (in the current transform). Never draws outside the box.
void draw_stretched(Renderer& renderer, const Texture& texture, const Rect2& box, StretchMode mode,
                    Flip flip = Flip::None, Color tint = {});

}  // namespace eng

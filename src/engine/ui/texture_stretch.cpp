/*
 * Works out the picture's rectangle for each stretch mode and draws it there. Modes other than
 * STRETCH_SCALE draw inside a clip, and each push_clip needs its pop_clip before the return.
 */
#include "engine/ui/texture_stretch.h"

#include <algorithm>
#include <cmath>

namespace eng {

void draw_stretched(Renderer& r, const Texture& texture, const Rect2& box, StretchMode mode,
                    Flip flip, Color tint) {
  if (!texture.valid() || box.size.x <= 0.0f || box.size.y <= 0.0f) return;
  const Vec2 ts = texture.size();
  switch (mode) {
    case STRETCH_SCALE:
      r.draw_texture(texture, box, tint, flip);
      return;
    case STRETCH_TILE: {
      r.push_clip(box);
      // The last row and column may hang over the edge, where the clip cuts them: 64-wide tiles in
      // a 100-wide box start at 0 and 64.
      for (float y = box.top(); y < box.bottom(); y += ts.y)
        for (float x = box.left(); x < box.right(); x += ts.x)
          r.draw_texture(texture, {{x, y}, ts}, tint, flip);
      r.pop_clip();
      return;
    }
    case STRETCH_KEEP:
    case STRETCH_KEEP_CENTERED: {
      const Vec2 at = mode == STRETCH_KEEP ? box.position : box.position + (box.size - ts) * 0.5f;
      r.push_clip(box);
      // Centring can give a half position, which is rounded: 16 in 33 gives 8.5, drawn at 9.
      r.draw_texture(texture, {{std::round(at.x), std::round(at.y)}, ts}, tint, flip);
      r.pop_clip();
      return;
    }
    default: {
      // For a 50 by 50 picture in a 200 by 100 box, fit is 2 and cover is 4; covered, it is 200 by
      // 200 and starts 50 above the box.
      const float fit = std::min(box.size.x / ts.x, box.size.y / ts.y);
      const float cover = std::max(box.size.x / ts.x, box.size.y / ts.y);
      const float k = mode == STRETCH_KEEP_ASPECT_COVERED ? cover : fit;
      const Vec2 size = ts * k;
      const Vec2 at =
          mode == STRETCH_KEEP_ASPECT ? box.position : box.position + (box.size - size) * 0.5f;
      r.push_clip(box);
      r.draw_texture(texture, {at, size}, tint, flip);
      r.pop_clip();
      return;
    }
  }
}

}  // namespace eng

/*
 * Paints a box out of filled rectangles: square corners take one fill and an outline, rounded ones
 * are built from thin strips by fill_rounded. For rounded boxes the order matters, since the fill
 * is laid over the border shape.
 */
#include "engine/ui/style_box.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng {
namespace {

// A rectangle with rounded corners, one pixel row at a time in the corner bands.
void fill_rounded(Renderer& r, const Rect2& rect, float radius, Color color) {
  // Half the shorter side is the limit, or the top and bottom bands would overlap: a 100 by 20 box
  // with radius 15 gets 10.
  radius = std::min({radius, rect.size.x * 0.5f, rect.size.y * 0.5f});
  if (radius < 1.0f) {
    r.fill_rect(rect, color);
    return;
  }
  const int rows = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < rows; ++y) {
    // Measured from the strip's middle to the corner's centre: with radius 8 the first strip has
    // dy = 7.5 and is inset by about 5.2 on each side.
    const float dy = radius - (static_cast<float>(y) + 0.5f);
    const float inset = radius - std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    // A fractional radius ends in a thinner strip, 2.5 giving 1, 1 and 0.5, so the bands meet the
    // middle rectangle exactly.
    const float h = std::min(1.0f, radius - static_cast<float>(y));
    const float w = rect.size.x - 2.0f * inset;
    r.fill_rect({{rect.left() + inset, rect.top() + y}, {w, h}}, color);
    r.fill_rect({{rect.left() + inset, rect.bottom() - y - h}, {w, h}}, color);
  }
  r.fill_rect({{rect.left(), rect.top() + radius}, {rect.size.x, rect.size.y - 2.0f * radius}},
              color);
}

}  // namespace

void StyleBox::draw(Renderer& renderer, const Rect2& rect) const {
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const float bw = std::min({border_width, rect.size.x * 0.5f, rect.size.y * 0.5f});
  if (corner_radius < 1.0f) {
    if (draw_center) renderer.fill_rect(rect, bg_color);
    if (bw > 0.0f) renderer.draw_outline(rect, border_color, bw);
    return;
  }
  // Rounded: the border shape first, the fill inside it.
  if (bw > 0.0f) fill_rounded(renderer, rect, corner_radius, border_color);
  if (draw_center) {
    const Rect2 inner{rect.position + Vec2{bw, bw}, rect.size - Vec2{2 * bw, 2 * bw}};
    // Taking the border off the radius keeps both arcs on one centre: radius 8 with border 2
    // leaves 6.
    fill_rounded(renderer, inner, std::max(corner_radius - bw, 0.0f), bg_color);
  }
}

}  // namespace eng

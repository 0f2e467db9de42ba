/*
 * Draws the field, then the fill, then the outline, and last the optional percentage, so that each
 * lies over the one before.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace eng {

Color ProgressBar::get_fill_color() const {
  return fill_color_.value_or(get_theme().accent_color);
}

void ProgressBar::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  const Vec2 size = get_size();
  const double span = get_max() - get_min();
  // A range without extent counts as empty, which avoids a division by zero.
  const float ratio = span > 0.0 ? static_cast<float>((get_value() - get_min()) / span) : 0.0f;
  renderer.fill_rect({{}, size}, t.field_color);
  // The fill is clamped to the box because allow_greater and allow_lesser let the value leave the
  // range.
  renderer.fill_rect({{}, {size.x * std::clamp(ratio, 0.0f, 1.0f), size.y}}, get_fill_color());
  renderer.draw_outline({{}, size}, t.button_border_color, 1.0f);
  if (!show_percentage || !t.fonts) return;
  LayoutOptions o;
  o.face = t.face;
  o.font_size = t.font_size;
  o.width = size.x;
  o.wrap = WrapMode::None;
  const std::string text = std::to_string(static_cast<int>(std::round(ratio * 100.0f))) + "%";
  const TextLayout layout = TextLayout::build(*t.fonts, "[center]" + text + "[/center]", o);
  renderer.draw_text(layout, {0.0f, std::round((size.y - layout.size().y) * 0.5f)}, t.font_color);
}

}  // namespace eng

/*
 * Draws a filled box with at most one outline over it: focus wins over hover when both apply.
 */
#include "engine/ui/color_swatch.h"

#include "engine/render/renderer.h"

namespace eng {

void ColorSwatch::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  const Rect2 box{{}, get_size()};
  renderer.fill_rect(box, color);
  if (has_focus())
    renderer.draw_outline(box, t.focus_color, t.border_width);
  else if (is_hovered())
    renderer.draw_outline(box, t.font_hover_color, 1.0f);
}

}  // namespace eng

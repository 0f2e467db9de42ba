/*
 * Resolves the look: an own style replaces the theme's as a whole, and opacity is applied last.
 */
#include "engine/ui/panel.h"

namespace eng {

StyleBox Panel::get_style() const {
  StyleBox s;
  if (style_) {
    s = *style_;
  } else {
    const UiTheme& t = get_theme();
    s.bg_color = t.panel_color;
    s.border_color = t.panel_border_color;
    s.border_width = t.border_width;
  }
  if (opaque_) s.bg_color.a = 1.0f;
  return s;
}

}  // namespace eng

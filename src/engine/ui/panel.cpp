#include "engine/ui/panel.h"

namespace eng {

StyleBox Panel::get_style() const {
  if (style_) return *style_;
  const UiTheme& t = get_theme();
  StyleBox s;
  s.bg_color = t.panel_color;
  s.border_color = t.panel_border_color;
  s.border_width = t.border_width;
  return s;
}

}  // namespace eng

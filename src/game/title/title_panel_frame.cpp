/*
 * Builds the nodes of a framed panel and of a text button under a given parent, and hands back
 * plain pointers so the caller can fill, show or connect them. The panel comes back hidden, so the
 * caller has to show it.
 */
#include "game/title/title_panel_frame.h"

#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"

namespace qm {

eng::Control* add_title_panel(eng::Control& screen, const std::string& name, eng::Vec2 position,
                              eng::Vec2 size) {
  auto* panel = screen.add_child_new<eng::Control>(name);
  panel->set_position(position);
  panel->set_size(size);
  auto* border = panel->add_child_new<eng::ColorRect>(eng::Color::rgb8(214, 178, 70), "Border");
  border->set_size(size);
  border->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  auto* face = panel->add_child_new<eng::ColorRect>(eng::Color::rgb8(14, 20, 30), "Face");
  face->set_position({4, 4});
  // Taking 8 off both sides and starting at 4, 4 leaves a 4 unit border: 700 by 400 gives 692 by
  // 392.
  face->set_size(size - eng::Vec2{8, 8});
  face->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  panel->hide();
  return panel;
}

eng::Button* add_title_button(eng::Control& parent, const std::string& text,
                              const std::string& name, eng::Vec2 at, eng::Vec2 size,
                              int font_size) {
  auto* b = parent.add_child_new<eng::Button>(text, name);
  b->set_position(at);
  b->set_size(size);
  b->set_font_size(font_size);
  return b;
}

}  // namespace qm

/*
 * Fits a panel to its text and places it by the pointer. popup_text must measure and size before
 * it places, because the side of the pointer depends on the finished size.
 */
#include "engine/ui/tooltip_popup.h"

#include <algorithm>

#include "engine/ui/rich_text_label.h"

namespace eng {
namespace {

// Pointer 900, size 200, screen 1000 and offset 16: 916 + 200 is too far, so the box goes to 684.
// If that were below 0, it would end at the screen's edge; a box larger than the screen starts at
// 0.
float place_axis(float pointer, float size, float screen, float offset) {
  float at = pointer + offset;
  if (at + size > screen) {
    // The other side of the pointer; if that fails too, hug the far edge.
    at = pointer - size - offset;
    if (at < 0.0f) at = screen - size;
  }
  return std::max(at, 0.0f);
}

}  // namespace

TooltipPopup::TooltipPopup(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_z_index(Z_MAX);
  set_z_as_relative(false);
  label_ = add_child_new<RichTextLabel>("", "Text");
  label_->set_mouse_filter(MOUSE_FILTER_IGNORE);
  label_->set_position(PADDING);
  hide();
}

const std::string& TooltipPopup::get_text() const {
  return label_->get_text();
}

Vec2 TooltipPopup::place(Vec2 pointer, Vec2 size, Vec2 screen, Vec2 offset) {
  return {place_axis(pointer.x, size.x, screen.x, offset.x),
          place_axis(pointer.y, size.y, screen.y, offset.y)};
}

void TooltipPopup::popup_text(const std::string& text, Vec2 pointer, Vec2 screen, Vec2 offset) {
  label_->set_text(text);
  label_->set_autowrap(false);
  // A width of 0 measures without wrapping, so short text gets a panel no wider than it needs.
  Vec2 content = label_->measure(0.0f);
  if (content.x > MAX_TEXT_WIDTH) {
    label_->set_autowrap(true);
    content = label_->measure(MAX_TEXT_WIDTH);
    // The label wraps at its own width, so it gets the full width it was measured with; the
    // narrower measured one could break the lines differently.
    content.x = MAX_TEXT_WIDTH;
  }
  label_->set_size(content);
  set_size(content + PADDING * 2.0f);
  set_position(place(pointer, get_size(), screen, offset));
  show();
}

void TooltipPopup::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  StyleBox style;
  style.bg_color = t.panel_color;
  style.border_color = t.panel_border_color;
  style.border_width = t.border_width;
  style.draw(renderer, {{}, get_size()});
}

}  // namespace eng

#pragma once
// The ways the shop's views add a control: a label that lets the pointer through, an
// area of any control type, a text button and a see-through press area, each placed at
// its rectangle in the parent.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"

namespace qm::shop_widgets {

inline eng::RichTextLabel* label(eng::Control& parent, const char* name, eng::Rect2 rect,
                                 int size, const std::string& text = "") {
  auto* l = parent.add_child_new<eng::RichTextLabel>(text, name);
  l->set_position(rect.position);
  l->set_size(rect.size);
  l->set_font_size(size);
  l->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return l;
}

template <class T>
T* area(eng::Control& parent, const char* name, eng::Rect2 rect) {
  auto* c = parent.add_child_new<T>(name);
  c->set_position(rect.position);
  c->set_size(rect.size);
  return c;
}

inline eng::Button* button(eng::Control& parent, const char* name, const std::string& text,
                           eng::Rect2 rect, int size) {
  auto* b = parent.add_child_new<eng::Button>(text, name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(size);
  return b;
}

// A button's caption as a label of its own, so that a long translation can be shrunk to
// the button. It greys while its button is off, as the button's own text would.
class ButtonCaption : public eng::RichTextLabel {
 public:
  using eng::RichTextLabel::RichTextLabel;
  void _draw(eng::Renderer& renderer) override {
    const auto* b = dynamic_cast<const eng::Button*>(get_parent());
    const eng::UiTheme& theme = get_theme();
    set_default_color(b && b->is_disabled() ? theme.font_disabled_color : theme.font_color);
    eng::RichTextLabel::_draw(renderer);
  }
};

// A text button whose caption is a `ButtonCaption` across the button's width, centred,
// `inset` from its top and bottom.
inline eng::Button* captioned_button(eng::Control& parent, const char* name,
                                     const std::string& caption, eng::Rect2 rect, int size,
                                     float inset, eng::RichTextLabel*& text) {
  eng::Button* b = button(parent, name, "", rect, size);
  text = b->add_child_new<ButtonCaption>("[center]" + caption, "text");
  text->set_position({0.0f, inset});
  text->set_size({rect.size.x, rect.size.y - 2.0f * inset});
  text->set_font_size(size);
  text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return b;
}

// A see-through button over a picture: the picture shows through it. While it has the
// keyboard or pad focus its frame and focus outline show faintly, so the focus is seen.
inline eng::Button* press_area(eng::Control& parent, const char* name, eng::Rect2 rect,
                               int size = 0) {
  // Static, so the lambdas below use them without capturing: passing them by reference
  // odr-uses them, which clang does not allow of an uncaptured local.
  static constexpr eng::Color HIDDEN{1.0f, 1.0f, 1.0f, 0.0f};
  static constexpr eng::Color FOCUSED{1.0f, 1.0f, 1.0f, 0.45f};
  eng::Button* b = button(parent, name, "", rect, size);
  b->set_self_modulate(HIDDEN);
  b->focus_entered.connect(b, [b] { b->set_self_modulate(FOCUSED); });
  b->focus_exited.connect(b, [b] { b->set_self_modulate(HIDDEN); });
  return b;
}

}  // namespace qm::shop_widgets

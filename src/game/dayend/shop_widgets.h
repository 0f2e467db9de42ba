#pragma once
// The three ways the shop's views add a control: a label that lets the pointer through,
// an area of any control type, and a text button, each placed at its rectangle in the
// parent.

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

}  // namespace qm::shop_widgets

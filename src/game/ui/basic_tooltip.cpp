/*
 * Builds a tooltip box once and then lays it out afresh for each text and point. The three setup
 * calls differ only in the Corner they pass to place, which measures the text, sizes the frames
 * from the inside out, picks one of three arrows and lets keep_on_screen correct the result.
 * Positions are relative to the tooltip's own origin, which is put on the explained point.
 */
#include "game/ui/basic_tooltip.h"

#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/main_screen.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

constexpr float ARROW_SIZE = 12.0f;
constexpr float TEXT_INSET = 6.0f;
constexpr int FONT_SIZE = 18;

template <class T>
T* part(eng::Control& parent, const char* name) {
  auto* c = parent.add_child_new<T>(name);
  // Parts ignore the mouse, as the tooltip itself does, so the box doesn't take the pointer from
  // the control beneath it.
  c->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return c;
}

eng::Control* arrow_part(eng::Control& parent, const char* name) {
  auto* a = parent.add_child_new<eng::ColorRect>(eng::Color::rgb8(210, 214, 222), name);
  a->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  a->set_size({ARROW_SIZE, ARROW_SIZE / 2.0f});
  return a;
}

}  // namespace

basic_tooltip::basic_tooltip() : eng::Control("BasicTooltip") {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_z_index(100);
  hide();
  outer_frame = part<eng::Panel>(*this, "OuterFrame");
  desc_frame = part<eng::Panel>(*outer_frame, "DescFrame");
  desc_frame->set_position({TEXT_INSET, TEXT_INSET});
  desc_label = part<eng::RichTextLabel>(*desc_frame, "Desc");
  desc_label->set_font_size(FONT_SIZE);
  desc_label->set_position({TEXT_INSET, DESC_PAD / 2.0f});
  desc_label->set_size({TEXT_WIDTH, 0.0f});
  arrow = arrow_part(*outer_frame, "Arrow");
  arrow_bottom_left = arrow_part(*outer_frame, "ArrowBottomLeft");
  arrow_bottom_left->hide();
  arrow_bottom_right = arrow_part(*outer_frame, "ArrowBottomRight");
  arrow_bottom_right->hide();
}

void basic_tooltip::setup_tooltip(std::string_view desc, eng::Vec2 newposition) {
  place(desc, newposition, Corner::Middle);
}

void basic_tooltip::setup_tooltip_top_left(std::string_view desc, eng::Vec2 newposition) {
  place(desc, newposition, Corner::Left);
}

void basic_tooltip::setup_tooltip_top_right(std::string_view desc, eng::Vec2 newposition) {
  place(desc, newposition, Corner::Right);
}

void basic_tooltip::place(std::string_view desc, eng::Vec2 newposition, Corner shift) {
  if (mainscreen && mainscreen->bigger_tooltips) set_scale({BIG_SCALE, BIG_SCALE});
  set_position(newposition);
  set_tooltip_description(*desc_label, desc);

  // Read only after the text is set, since the frame heights follow from it. With a content height
  // of 40 the description frame becomes 372 by 50 and the outer frame 384 by 62.
  const float content = desc_label->get_content_height();
  const float width = TEXT_WIDTH + 2.0f * (TEXT_INSET + TEXT_INSET);
  desc_label->set_size({TEXT_WIDTH, content});
  desc_frame->set_size({width - 2.0f * TEXT_INSET, content + DESC_PAD});
  const float height = content + OUTER_PAD;
  outer_frame->set_size({width, height});
  // Width 384 gives x -192 for Middle, -20 for Right and -364 for Left. In each case the centre of
  // the visible arrow falls on x 0, the point.
  float x = -width / 2.0f;
  if (shift == Corner::Right) x += width / 2.0f - CORNER_INSET;
  if (shift == Corner::Left) x -= width / 2.0f - CORNER_INSET;
  outer_frame->set_position({x, -(height + GAP)});

  arrow->set_position({(width - ARROW_SIZE) / 2.0f, height});
  arrow_bottom_left->set_position({CORNER_INSET - ARROW_SIZE / 2.0f, height});
  arrow_bottom_right->set_position({width - CORNER_INSET - ARROW_SIZE / 2.0f, height});
  // The arrow sits opposite to the shift: a box moved right points with its lower left corner.
  arrow->set_visible(shift == Corner::Middle);
  arrow_bottom_left->set_visible(shift == Corner::Right);
  arrow_bottom_right->set_visible(shift == Corner::Left);
  // Must follow the scaling and placing above, because it measures the box as it stands on screen.
  keep_on_screen();
  show();
}

// A box that would stand past the screen's left or right edge slides in; its arrows
// slide back the other way, so they still point at what the box explains.
void basic_tooltip::keep_on_screen() {
  const eng::GuiRoot* root = get_gui_root();
  if (!root) return;
  const eng::Rect2 box = outer_frame->get_global_rect();
  const float screen_w = root->get_screen_size().x;
  float dx = 0.0f;
  if (box.left() < 0.0f) dx = -box.left();
  else if (box.right() > screen_w) dx = screen_w - box.right();
  // The overhang is in screen units but positions are local: 24 at scale 1.2 is a shift of 20. A
  // scale of zero can't be divided by.
  const float scale = get_global_transform().scale.x;
  if (dx == 0.0f || scale <= 0.0f) return;
  const eng::Vec2 local{dx / scale, 0.0f};
  outer_frame->set_position(outer_frame->get_position() + local);
  // The arrows are children of the frame and moved with it, so the same shift is taken off again.
  for (eng::Control* a : {arrow, arrow_bottom_left, arrow_bottom_right})
    a->set_position(a->get_position() - local);
}

}  // namespace qm

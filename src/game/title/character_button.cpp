/*
 * Draws a button as a framed box with a centred number, and a padlock when its look asks for one.
 * A Look carries a style for each state; set_look() stores it, and _draw() takes the frame that
 * drawn_style() picks for the current draw mode.
 */
#include "game/title/character_button.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"

namespace qm {
namespace {

// Channels stop at 1 and alpha is kept: 0.9 times 1.3 gives 1.0, not 1.17.
eng::Color scaled(eng::Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

eng::StyleBox box(eng::Color bg, eng::Color border, float width) {
  eng::StyleBox s;
  s.bg_color = bg;
  s.border_color = border;
  s.border_width = width;
  s.corner_radius = 6.0f;
  return s;
}

}  // namespace

CharacterButton::Look CharacterButton::lock_box() {
  Look l;
  l.normal = box(eng::Color::rgb8(34, 34, 38), eng::Color::rgb8(86, 86, 94), 2.0f);
  l.hover = box(eng::Color::rgb8(48, 48, 54), eng::Color::rgb8(120, 120, 130), 2.0f);
  l.pressed = box(eng::Color::rgb8(62, 62, 70), eng::Color::rgb8(160, 160, 170), 3.0f);
  l.disabled = box(eng::Color::rgb8(24, 24, 26), eng::Color::rgb8(56, 56, 60), 2.0f);
  l.number = eng::Color::rgb8(120, 120, 128);
  l.padlock = true;
  return l;
}

CharacterButton::Look CharacterButton::own(eng::Color accent) {
  Look l;
  // An accent channel of 0.8 fills at 0.24, rises to 0.40 under the mouse and is used in full when
  // pressed.
  l.normal = box(scaled(accent, 0.30f), accent, 3.0f);
  l.hover = box(scaled(accent, 0.50f), scaled(accent, 1.3f), 3.0f);
  l.pressed = box(accent, eng::Color{1, 1, 1, 1}, 4.0f);
  l.disabled = box(scaled(accent, 0.15f), scaled(accent, 0.5f), 2.0f);
  l.number = eng::Color{1, 1, 1, 1};
  return l;
}

// The base button gets no caption, as the label shows the number. The label covers the whole
// button, so it ignores the mouse. The lock box stays until set_look() is called.
CharacterButton::CharacterButton(int number, std::string name)
    : eng::Button("", std::move(name)) {
  number_ = add_child_new<eng::Label>(std::to_string(number), "Number");
  number_->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);
  number_->vertical_alignment = eng::VERTICAL_ALIGNMENT_CENTER;
  number_->set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_look(lock_box());
}

void CharacterButton::set_look(const Look& look) {
  look_ = look;
  number_->set_font_color(look.number);
}

const eng::StyleBox& CharacterButton::drawn_style() const {
  switch (get_draw_mode()) {
    case DRAW_DISABLED:
      return look_.disabled;
    case DRAW_PRESSED:
    case DRAW_HOVER_PRESSED:
      return look_.pressed;
    case DRAW_HOVER:
      return look_.hover;
    case DRAW_NORMAL:
      break;
  }
  return look_.normal;
}

void CharacterButton::_draw(eng::Renderer& renderer) {
  const eng::Vec2 size = get_size();
  // Copied at each draw, so the label follows a button that was resized or given another font
  // size.
  number_->set_size(size);
  number_->set_font_size(get_font_size());
  const eng::Rect2 whole{{}, size};
  drawn_style().draw(renderer, whole);
  if (look_.padlock) {
    // A small padlock in the top right corner: the shackle over the body.
    const eng::Color c = drawn_style().border_color;
    // The 18 wide body ends 8 short of the right edge. The 12 wide shackle starts 3 in, which
    // centres it, and reaches 3 down into the body.
    const eng::Vec2 at{size.x - 26.0f, 8.0f};
    renderer.draw_outline({{at.x + 3.0f, at.y}, {12.0f, 12.0f}}, c, 3.0f);
    renderer.fill_rect({{at.x, at.y + 9.0f}, {18.0f, 13.0f}}, c);
  }
  if (has_focus()) renderer.draw_outline(whole, get_theme().focus_color, get_theme().border_width);
}

}  // namespace qm

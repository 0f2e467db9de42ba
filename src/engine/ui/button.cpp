/*
 * Measures and draws one line-up of icon and text inside a frame coloured by the button's state.
 * get_minimum_size() and _draw() both build on text_size() and get_icon(), and must add up the
 * same widths and gap or the content would not fit the size asked for. Text is measured through
 * layout_, which gets the runs, the options and a revision number on each request.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/render/icon_registry.h"
#include "engine/render/renderer.h"
#include "engine/ui/style_box.h"

namespace eng {

Button::Button(std::string text, std::string name) : BaseButton(std::move(name)) {
  set_text(std::move(text));
}

void Button::set_text(std::string text) {
  text_ = std::move(text);
  runs_.assign(1, TextRun{});
  runs_[0].text = text_;
  // The cached layout is asked for with this number, so a changed text must come with a new one.
  ++revision_;
  update_minimum_size();
}

void Button::set_icon(Texture icon) {
  set_measured(icon_, std::move(icon));
}

void Button::set_icon_path(std::string path) {
  set_measured(icon_path_, std::move(path));
}

const Texture& Button::get_icon() const {
  static const Texture none;
  // A texture set directly wins over the path. The result is a reference, so the case without a
  // registry needs the static empty texture.
  if (icon_.valid() || icon_path_.empty()) return icon_;
  IconRegistry* icons = get_theme().icons;
  return icons ? icons->get(icon_path_) : none;
}

int Button::get_font_size() const {
  return font_size_ > 0 ? font_size_ : get_theme().font_size;
}

void Button::set_font_size(int size) {
  set_measured(font_size_, size > 0 ? size : 0);
}

LayoutOptions Button::options() const {
  LayoutOptions o;
  o.face = get_theme().face;
  o.font_size = get_font_size();
  // With no wrapping the measured width is that of the whole text, which the minimum size then
  // reserves.
  o.wrap = WrapMode::None;
  return o;
}

const TextLayout* Button::layout() const {
  return layout_.get(get_theme().fonts, runs_, options(), revision_);
}

Vec2 Button::text_size() const {
  if (text_.empty()) return {};
  if (const TextLayout* l = layout()) return l->size();
  // Without a layout the size is estimated, so the button still asks for room for its text.
  return CachedLayout::estimate(runs_, get_font_size());
}

Vec2 Button::get_minimum_size() const {
  const Vec2 pad = get_theme().button_padding;
  const Vec2 text = text_size();
  const Vec2 icon = get_icon().size();
  // The gap counts only between two parts. With padding 8 by 4, a 16 by 16 icon and a 40 by 20
  // text, the minimum is 16 + 16 + 4 + 40 = 76 wide and 8 + 20 = 28 high.
  const float gap = text.x > 0.0f && icon.x > 0.0f ? ICON_SEPARATION : 0.0f;
  return {pad.x * 2 + icon.x + gap + text.x, pad.y * 2 + std::max(icon.y, text.y)};
}

// The button's own font colour replaces only the normal and hover colours; disabled and pressed
// stay the theme's.
Color Button::text_color() const {
  const UiTheme& t = get_theme();
  switch (get_draw_mode()) {
    case DRAW_DISABLED:
      return t.font_disabled_color;
    case DRAW_PRESSED:
    case DRAW_HOVER_PRESSED:
      return t.font_pressed_color;
    case DRAW_HOVER:
      return font_color_.value_or(t.font_hover_color);
    default:
      return font_color_.value_or(t.font_color);
  }
}

void Button::draw_frame(Renderer& renderer) const {
  const UiTheme& t = get_theme();
  const DrawMode mode = get_draw_mode();
  const Rect2 box{{}, get_size()};
  if (!flat || mode == DRAW_HOVER || mode == DRAW_PRESSED || mode == DRAW_HOVER_PRESSED) {
    StyleBox style;
    style.bg_color = mode == DRAW_DISABLED                                ? t.button_disabled_color
                     : mode == DRAW_PRESSED || mode == DRAW_HOVER_PRESSED ? t.button_pressed_color
                     : mode == DRAW_HOVER                                 ? t.button_hover_color
                                                                          : t.button_color;
    style.border_color = t.button_border_color;
    style.border_width = flat ? 0.0f : t.border_width;
    style.draw(renderer, box);
  }
  // Outside the frame's condition, so a flat button shows its focus even when no frame is drawn.
  if (has_focus()) renderer.draw_outline(box, t.focus_color, t.border_width);
}

void Button::_draw(Renderer& renderer) {
  draw_frame(renderer);
  const Vec2 box = get_size();
  const Vec2 text = text_size();
  const Texture& icon = get_icon();
  const Vec2 icon_size = icon.size();
  const float gap = text.x > 0.0f && icon_size.x > 0.0f ? ICON_SEPARATION : 0.0f;
  const float content = icon_size.x + gap + text.x;
  const float pad = get_theme().button_padding.x;
  // In a box 100 wide with content 60 and padding 8, x is 8 at the left, 32 at the right and 20 in
  // the centre. Rounding below puts icon and text on whole pixels.
  float x = alignment == HORIZONTAL_ALIGNMENT_LEFT    ? pad
            : alignment == HORIZONTAL_ALIGNMENT_RIGHT ? box.x - pad - content
                                                      : (box.x - content) * 0.5f;
  x = std::round(x);
  if (icon.valid()) {
    renderer.draw_texture(icon, {{x, std::round((box.y - icon_size.y) * 0.5f)}, icon_size});
    x += icon_size.x + gap;
  }
  // x has already moved past the icon and the gap. When there is no layout the text is skipped,
  // though its estimated width still shaped the placing.
  if (const TextLayout* l = text_.empty() ? nullptr : layout())
    renderer.draw_text(*l, {x, std::round((box.y - text.y) * 0.5f)}, text_color());
}

}  // namespace eng

/*
 * Keeps the text as a single run and lays it out through two caches: measure_ for the minimum
 * size, and box_ for the layout at the box's width that is drawn and counted. revision_ goes along
 * with each request and rises when the run's text or alignment is set. Without a layout, sizes
 * come from an estimate, the line count is 1 and nothing is drawn.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

Label::Label(std::string text, std::string name) : Control(std::move(name)) {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_text(std::move(text));
}

void Label::set_text(std::string text) {
  // The runs_ check lets the constructor's empty text through, so that runs_[0] exists for
  // set_horizontal_alignment.
  if (text == text_ && !runs_.empty()) return;
  text_ = std::move(text);
  runs_.assign(1, TextRun{});
  runs_[0].text = text_;
  // The fresh run has lost its alignment, so the stored one is applied again.
  set_horizontal_alignment(horizontal_alignment_);
  ++revision_;
  update_minimum_size();
}

void Label::set_horizontal_alignment(HorizontalAlignment alignment) {
  horizontal_alignment_ = alignment;
  runs_[0].align = alignment == HORIZONTAL_ALIGNMENT_CENTER  ? TextAlign::Center
                   : alignment == HORIZONTAL_ALIGNMENT_RIGHT ? TextAlign::Right
                                                             : TextAlign::Left;
  ++revision_;
}

int Label::get_font_size() const {
  return font_size_in(get_theme(), font_size_);
}

void Label::set_font_size(int size) {
  set_measured(font_size_, size > 0 ? size : 0);
}

void Label::set_autowrap(bool autowrap) {
  set_measured(autowrap_, autowrap);
}

void Label::set_clip_text(bool clip) {
  set_measured(clip_text_, clip);
}

void Label::set_line_spacing(float spacing) {
  set_measured(line_spacing_, spacing);
}

Color Label::get_font_color() const {
  return font_color_.value_or(get_theme().font_color);
}

LayoutOptions Label::options(float width) const {
  return text_box_options(get_theme(), font_size_, width, autowrap_, line_spacing_);
}

Vec2 Label::get_minimum_size() const {
  const UiTheme& theme = get_theme();
  // While wrapping, the height is measured at the requested width rather than the current one.
  const float width = autowrap_ ? get_requested_size().x : 0.0f;
  Vec2 size;
  if (const TextLayout* l = measure_.get(theme.fonts, runs_, options(width), revision_))
    size = l->size();
  else
    size = CachedLayout::estimate(runs_, get_font_size());
  if (autowrap_ || clip_text_) size.x = 0.0f;
  return size;
}

const TextLayout* Label::layout_in_box() const {
  // Laid out at the box width so that the layout aligns each line in the box.
  return box_.get(get_theme().fonts, runs_, options(get_size().x), revision_);
}

Vec2 Label::get_content_size() const {
  if (const TextLayout* l = layout_in_box()) return l->size();
  return CachedLayout::estimate(runs_, get_font_size());
}

int Label::get_line_count() const {
  const TextLayout* l = layout_in_box();
  return l ? l->line_count() : 1;
}

void Label::_draw(Renderer& renderer) {
  const TextLayout* l = layout_in_box();
  if (!l) return;
  const Vec2 box = get_size();
  const float y = align_offset(box.y, l->size().y, vertical_alignment);
  if (clip_text_) renderer.push_clip({{}, box});
  // x stays 0 because the layout, built at the box width, has already aligned the lines.
  renderer.draw_text(*l, {0.0f, std::round(y)}, get_font_color());
  if (clip_text_) renderer.pop_clip();
}

}  // namespace eng

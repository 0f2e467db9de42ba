// Plain text (no markup) in a box: font size and colour (the theme's unless set),
// horizontal and vertical alignment, word wrapping at the box width (`autowrap`) and
// clipping to the box (`set_clip_text`). Its minimum size is the text's size, with no width
// when it wraps or clips. Takes no pointer events by default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/cached_layout.h"
#include "engine/ui/control.h"

namespace eng {

class Label : public Control {
 public:
  explicit Label(std::string text = "", std::string name = "Label");

  // Text and look
  const std::string& get_text() const { return text_; }
  void set_text(std::string text);
  int get_font_size() const;     // the set size, else the theme's
  void set_font_size(int size);  // 0: the theme's
  Color get_font_color() const;
  void set_font_color(Color color) { font_color_ = color; }
  void clear_font_color() { font_color_.reset(); }
  HorizontalAlignment get_horizontal_alignment() const { return horizontal_alignment_; }
  void set_horizontal_alignment(HorizontalAlignment alignment);
  VerticalAlignment vertical_alignment = VERTICAL_ALIGNMENT_TOP;
  bool is_autowrap() const { return autowrap_; }
  void set_autowrap(bool autowrap);
  bool is_clipping_text() const { return clip_text_; }
  void set_clip_text(bool clip);
  float get_line_spacing() const { return line_spacing_; }
  void set_line_spacing(float spacing);

  // Measuring
  Vec2 get_minimum_size() const override;
  Vec2 get_content_size() const;  // the text as laid out in the current box
  int get_line_count() const;

  void _draw(Renderer& renderer) override;

 protected:
  bool minimum_follows_size() const override { return autowrap_; }

 private:
  LayoutOptions options(float width) const;
  const TextLayout* layout_in_box() const;

  std::string text_;
  std::vector<TextRun> runs_;
  std::uint64_t revision_ = 1;
  HorizontalAlignment horizontal_alignment_ = HORIZONTAL_ALIGNMENT_LEFT;
  int font_size_ = 0;
  std::optional<Color> font_color_;
  bool autowrap_ = false;
  bool clip_text_ = false;
  float line_spacing_ = 0.0f;
  mutable CachedLayout measure_;
  mutable CachedLayout box_;
};

}  // namespace eng

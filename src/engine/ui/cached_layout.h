// A text layout kept between frames: rebuilt only when the text, the options or the
// font library change, so drawing a label every frame lays nothing out again.
// Without a font library (a control outside any GuiRoot) there is no layout and
// `estimate` gives a size from the character count instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/ui_theme.h"

namespace eng {

// What the two text controls share: a set font size (0: the theme's) and the layout
// options of their box in the theme's face.
inline int font_size_in(const UiTheme& theme, int set_size) {
  return set_size > 0 ? set_size : theme.font_size;
}
inline LayoutOptions text_box_options(const UiTheme& theme, int set_size, float width,
                                      bool autowrap, float line_spacing) {
  LayoutOptions o;
  o.face = theme.face;
  o.font_size = font_size_in(theme, set_size);
  o.width = width;
  o.wrap = autowrap ? WrapMode::Word : WrapMode::None;
  o.line_spacing = line_spacing;
  return o;
}

class CachedLayout {
 public:
  // The layout; `revision` changes whenever the owner's runs change. Null without fonts.
  const TextLayout* get(FontLibrary* fonts, const std::vector<TextRun>& runs,
                        const LayoutOptions& options, std::uint64_t revision);
  void clear() { layout_.reset(); }

  // Half the font size per character and one font size per line.
  static Vec2 estimate(const std::vector<TextRun>& runs, int font_size);

 private:
  std::optional<TextLayout> layout_;
  FontLibrary* fonts_ = nullptr;
  LayoutOptions options_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng

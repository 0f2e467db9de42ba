/*
 * Wraps Korean text to a label's width, measures text and strips tags. The overloads that take a
 * label read its face, size, width and spacing through `label_style` and hand these to the
 * overloads that take fonts, so both ways measure alike. No path writes to the label; each result
 * is returned as a new value.
 */
#include "game/catalogue/korean_wrap.h"

#include <cmath>

#include "engine/text/font_library.h"
#include "engine/ui/rich_text_label.h"

namespace qm {
namespace {

eng::LayoutOptions label_style(const eng::RichTextLabel& target) {
  eng::LayoutOptions style;
  style.face = target.get_theme().face;
  style.font_size = target.get_font_size();
  style.width = target.get_size().x;
  style.line_spacing = target.get_line_spacing();
  return style;
}

}  // namespace

std::string wrap_text(eng::FontLibrary& fonts, std::string_view text, std::string_view locale,
                      const eng::LayoutOptions& style) {
  // No width yet (a label before its first layout) would put every word on a line.
  if (locale != "ko" || style.width <= 0.0f) {
    return std::string(text);
  }
  // No "#" or "*" markers: they would eat the text's own ("[color=#ff0000]", "*2").
  return eng::wrap_words(fonts, text, style);
}

std::string wrap_text(const eng::RichTextLabel& target, std::string_view locale) {
  eng::FontLibrary* fonts = target.get_theme().fonts;
  if (!fonts) {
    return target.get_text();
  }
  return wrap_text(*fonts, target.get_text(), locale, label_style(target));
}

int get_visual_width(eng::FontLibrary& fonts, std::string_view text,
                     const eng::LayoutOptions& style) {
  // With width 0 and no wrapping only the text's own line breaks are left, so the caller's width
  // cannot influence the result. Rounding up means the pixels returned are not narrower than the
  // text: 40.2 gives 41.
  eng::LayoutOptions one_line = style;
  one_line.width = 0.0f;
  one_line.wrap = eng::WrapMode::None;
  return static_cast<int>(std::ceil(eng::TextLayout::build(fonts, text, one_line).size().x));
}

int get_visual_width(std::string_view text, const eng::RichTextLabel& target) {
  eng::FontLibrary* fonts = target.get_theme().fonts;
  if (!fonts) {
    return 0;
  }
  return get_visual_width(*fonts, text, label_style(target));
}

std::string strip_bbcode(std::string_view text) {
  const auto tag_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '=' ||
           c == '#';
  };
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      std::size_t j = i + 1;
      if (j < text.size() && text[j] == '/') {
        ++j;
      }
      const std::size_t body = j;
      while (j < text.size() && tag_char(text[j])) {
        ++j;
      }
      // `j > body` keeps "[]" and "[/]", which have nothing between the brackets. "[color=red]" is
      // dropped, while "[shake rate=20]" stays, since the space ends the run before the "]".
      if (j > body && j < text.size() && text[j] == ']') {
        i = j + 1;
        continue;
      }
    }
    // A "[" that starts no tag is copied alone and the scan goes on right behind it, so "[[b]"
    // loses "[b]" and keeps the first bracket.
    out += text[i++];
  }
  return out;
}

}  // namespace qm

// Styled runs laid out into lines of positioned glyph runs: what a label, a rich-text
// label or a button measures and draws. Wrapping breaks at spaces (and between CJK
// characters in word mode); a word wider than the line is broken between characters.
// Sizes are in logical pixels; the first line's top is y = 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_table.h"
#include "engine/text/rich_text.h"

namespace eng {

class Font;
class FontLibrary;

enum class WrapMode { None, Word, Spaces };

struct LayoutOptions {
  FontFace face;
  int font_size = 16;  // for runs without [font_size]
  float width = 0.0f;  // line width; 0: no wrapping, align to the widest line
  WrapMode wrap = WrapMode::Word;
  float line_spacing = 0.0f;  // extra pixels between lines
};

// A piece of one run on one line.
struct PlacedRun {
  std::string text;
  const Font* font = nullptr;
  Vec2 position;  // top-left
  Vec2 size;
  std::optional<Color> color;
  std::optional<ShakeParams> shake;
};

struct LayoutLine {
  float top = 0.0f;
  float height = 0.0f;
  float width = 0.0f;
  std::size_t first = 0;  // index into runs()
  std::size_t count = 0;
};

enum class FitMode {
  SingleLine,  // wrapped at the box width, must take one line
  Height,      // wrapped at the box width, must not be taller than the box
  Width,       // not wrapped, must not be wider than the box
};

class TextLayout {
 public:
  // Building.
  static TextLayout build(FontLibrary& fonts, const std::vector<TextRun>& runs,
                          const LayoutOptions& options);
  static TextLayout build(FontLibrary& fonts, std::string_view markup,
                          const LayoutOptions& options);

  // Results.
  const std::vector<PlacedRun>& runs() const { return placed_; }
  const std::vector<LayoutLine>& lines() const { return lines_; }
  int line_count() const { return static_cast<int>(lines_.size()); }
  Vec2 size() const { return size_; }  // widest line, total height
  float content_height() const { return size_.y; }
  FontLibrary* library() const { return fonts_; }

 private:
  FontLibrary* fonts_ = nullptr;
  std::vector<PlacedRun> placed_;
  std::vector<LayoutLine> lines_;
  Vec2 size_;
};

// The largest size from options.font_size down to min_size at which the text fits the
// box; min_size when it fits at none ("shrink the font until the text fits").
int fit_font_size(FontLibrary& fonts, const std::vector<TextRun>& runs, LayoutOptions options,
                  Vec2 box, FitMode mode, int min_size = 8);
int fit_font_size(FontLibrary& fonts, std::string_view markup, const LayoutOptions& options,
                  Vec2 box, FitMode mode, int min_size = 8);

// The markup with line breaks put between words so that no line is wider than
// options.width; words are measured without their markup, the text's own line breaks
// stay, and tags are never split.
std::string wrap_words(FontLibrary& fonts, std::string_view markup, const LayoutOptions& options);

}  // namespace eng

// The game's text markup, parsed into styled runs. The tags are those the game writes:
// [center] [right] [left] [b] [i] [color=...] [font_size=n] [shake ...] and their closing
// tags. Anything else in brackets (an unknown tag, a colour that is not one, a stray
// closing tag, an unclosed '[') stays in the text as written, so a typo is visible on
// screen instead of eating words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// [shake rate=20 level=5 connected=1]: rate in shakes per second, level in pixels/2.
struct ShakeParams {
  float rate = 20.0f;
  float level = 5.0f;
  bool connected = true;
  bool operator==(const ShakeParams&) const = default;
};

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the label's own colour
  bool bold = false;
  bool italic = false;
  std::optional<int> font_size;  // none: the label's own size
  std::optional<ShakeParams> shake;
  TextAlign align = TextAlign::Left;  // of the paragraph this run starts or continues

  // Same look (everything but the text).
  bool same_style(const TextRun& o) const {
    return color == o.color && bold == o.bold && italic == o.italic && font_size == o.font_size &&
           shake == o.shake && align == o.align;
  }
  bool operator==(const TextRun&) const = default;
};

// Parse markup into runs; adjacent text of the same style is one run. Never fails.
std::vector<TextRun> parse_markup(std::string_view markup);

// The text without every tag parse_markup recognises (broken tags stay, as on screen).
std::string strip_markup(std::string_view markup);

// Remove every "[...]" span, shortest match, whatever it holds: the rule the game
// applies where it wants the bare words of a text for comparisons and lengths.
std::string strip_brackets(std::string_view text);

}  // namespace eng

#pragma once
// The line wrap of Korean descriptions. A Korean label must never break inside a word,
// so its text is broken into lines at spaces, each word measured without its markup in
// the label's own font and size; every other language keeps its text as it is. The
// text's own line breaks and blank lines stay, markup tags are never split or counted,
// and a word wider than the line stands on a line of its own. The breaking itself is
// the engine's word wrap, so the lines are those the label would break at that width.
//
// The run screen and the title screen wrap the same way.

#include <string>
#include <string_view>

#include "engine/text/text_layout.h"

namespace eng {
class FontLibrary;
class RichTextLabel;
}  // namespace eng

namespace qm {

// Wrapping
// The label's text broken to the label's current width for "ko", else unchanged. The
// label itself is not changed; the caller sets the result. Unchanged too while the
// label has no width yet or no fonts to measure with.
std::string wrap_text(const eng::RichTextLabel& target, std::string_view locale);
// The same on plain input, in `style` at `style.width` pixels.
std::string wrap_text(eng::FontLibrary& fonts, std::string_view text, std::string_view locale,
                      const eng::LayoutOptions& style);

// Measuring
// Whole pixels (rounded up) of `text` laid out on one line in the style, markup applied;
// the widest line when it holds line breaks. Spaces at the end of a line take no width,
// as on screen.
int get_visual_width(eng::FontLibrary& fonts, std::string_view text,
                     const eng::LayoutOptions& style);
// In the label's font and size; 0 without fonts.
int get_visual_width(std::string_view text, const eng::RichTextLabel& target);
// Removes every tag made of "[", an optional "/", letters, digits, "=" or "#", and "]";
// other bracketed text stays.
std::string strip_bbcode(std::string_view text);

}  // namespace qm

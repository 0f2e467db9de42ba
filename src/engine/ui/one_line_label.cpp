/*
 * Fits a label to one line by lowering its font size and laying it out again until the line count
 * is 1.
 */
#include "engine/ui/one_line_label.h"

#include <algorithm>
#include <utility>

namespace eng {

OneLineLabel::OneLineLabel(std::string text, std::string name)
    : RichTextLabel(std::move(text), std::move(name)) {}

void OneLineLabel::_enter_tree() {
  RichTextLabel::_enter_tree();
  fit_one_line(*this);
}

void OneLineLabel::fit_one_line(RichTextLabel& label) {
  label.set_fit_content(true);
  const int start = label.font_size_override();
  if (start <= 0) return;
  int size = start;
  float down = 0.0f;
  for (int steps = 0; label.get_line_count() > 1 && steps <= start + 1 && size > 1; ++steps) {
    label.set_font_size(--size);
    down += STEP_DOWN;
  }
  // From 20, three steps reach 17 and move 1.5 down; the extra shrink then makes it 15 and 2.5
  // down.
  if (size < start) {
    size = std::max(1, size - AFTER_SHRINK);
    label.set_font_size(size);
    down += AFTER_SHRINK_DOWN;
  }
  const Vec2 at = label.get_position();
  label.set_position({at.x, at.y + down});
}

}  // namespace eng

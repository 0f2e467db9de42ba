/*
 * Each fit sets or reads a start size, shrinks in a loop and, for labels, ends with a move down.
 * In fit_lines the order matters: the base position and the reference offset are taken before the
 * font shrinks. The class holds no state; fit_lines leaves its result in the label's fit_place,
 * which place_at_base reads on the next fit.
 */
#include "game/core/run_text_fit.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"

namespace qm {

float RunTextFit::vertical_offset(const eng::RichTextLabel& label) {
  return label.get_size().y - label.get_content_height();
}

float RunTextFit::reference_offset(eng::RichTextLabel& label, int lines) {
  std::string reference = "0";
  for (int line = 1; line < lines; ++line) reference += "\n0";
  return label.get_size().y - label.measure_text(reference).y;
}

void RunTextFit::move_down(eng::RichTextLabel& label, float dy) {
  const eng::Vec2 p = label.get_position();
  label.set_position({p.x, p.y + dy});
}

float RunTextFit::place_at_base(eng::RichTextLabel& label, float pos_y) {
  float base = label.get_position().y;
  if (pos_y != 0.0f) {
    base = pos_y;
  } else if (label.fit_place && label.fit_place->left_y == base) {
    // The label still stands where the last fit left it, so start again from that fit's base. With
    // a base of 100 and a move of 5, the next fit finds 105, goes back to 100 and ends at 105
    // again instead of creeping to 110.
    base = label.fit_place->base_y;
  }
  label.set_position({label.get_position().x, base});
  return base;
}

void RunTextFit::fit_lines(eng::RichTextLabel& label, int start_size, int min_size, float pos_y,
                           int max_lines) {
  min_size = std::max(min_size, 1);  // a size of 0 would mean the theme's
  if (start_size != 0) {
    label.set_font_size(start_size);
  } else {
    start_size = label.get_font_size();
  }
  const float base_y = place_at_base(label, pos_y);
  const float base = reference_offset(label, max_lines);
  for (int x = 0; label.get_line_count() > max_lines && label.get_font_size() > min_size; ++x)
    label.set_font_size(start_size - x);
  // Half the height lost to shrinking. In a label 40 high with a 30-high reference, base is 10;
  // text shrunk to 20 gives an offset of 20, so the label moves down by 5.
  move_down(label, (vertical_offset(label) - base) / 2.0f);
  label.fit_place = eng::RichTextLabel::FitPlace{base_y, label.get_position().y};
}

void RunTextFit::adjust_font_size(eng::RichTextLabel& label, int start_size, int min_size,
                                  float pos_y) {
  fit_lines(label, start_size, min_size, pos_y, 1);
}

void RunTextFit::adjust_font_size_2_line(eng::RichTextLabel& label, int start_size, int min_size,
                                         float pos_y) {
  fit_lines(label, start_size, min_size, pos_y, 2);
}

void RunTextFit::adjust_font_size_multline(eng::RichTextLabel& label, int start_size, int min_size,
                                           float pos_y, int fit_height) {
  if (start_size != 0) {
    label.set_font_size(start_size);
  } else {
    start_size = label.get_font_size();
  }
  if (pos_y != 0.0f) label.set_position({label.get_position().x, pos_y});
  const float limit = fit_height != 0 ? label.get_size().y : 0.0f;
  const float base = reference_offset(label);
  if (label.get_content_height() > limit) {
    std::string text = label.get_text();
    const auto first = text.find(' ');
    // Exactly one space means two words. The broken text stays in the label even if the font must
    // still shrink afterwards.
    if (first != std::string::npos && text.find(' ', first + 1) == std::string::npos) {
      text[first] = '\n';
      label.set_text(text);
    }
    for (int x = 0; label.get_content_height() > limit && label.get_font_size() > min_size; ++x)
      label.set_font_size(start_size - x);
  }
  move_down(label, ((limit - label.get_content_height()) - base) / 2.0f);
}

void RunTextFit::adjust_font_size_button(eng::Button& button, int start_size, float normal_width,
                                         float max_width, bool reset) {
  constexpr int MIN_BUTTON_SIZE = 8;
  if (!reset || start_size == 0) {
    start_size = button.get_font_size();
  } else {
    button.set_font_size(start_size);
  }
  const float height = button.get_size().y;
  if (button.get_size().x > max_width || !reset) {
    for (int x = 0; button.get_size().x > max_width && button.get_font_size() > MIN_BUTTON_SIZE;
         ++x) {
      button.set_font_size(start_size - x);
      // With its old width kept, the button would still measure too wide and the loop would run on
      // to the minimum size. The first pass keeps the start size, so a button that was only
      // stretched keeps its font.
      button.set_size({0.0f, height});  // down to what the text needs
    }
  } else {
    button.set_size({normal_width, height});
  }
}

}  // namespace qm

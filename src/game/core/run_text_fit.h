// The run screen's three font-fitting helpers. The screen's labels and buttons have
// fixed sizes while its texts come in eleven languages, so each helper shrinks a
// text's font one point at a time until it fits: a label on one line, a label inside
// its own height, or a button inside a maximum width. The label helpers also keep a
// shrunk text centred where a one-line text at the start size would stand.
#pragma once

namespace eng {
class Button;
class RichTextLabel;
}  // namespace eng

namespace qm {

class RunTextFit {
 public:
  RunTextFit() = delete;

  // Fitting. A start size of 0 keeps the control's current size, a position of 0 keeps
  // the label where the last fit found it (where it stands, if nothing fitted it or it
  // was moved since), so fitting again gives the same result.
  // One line: shrinks until the text takes one line or the minimum is reached.
  static void adjust_font_size(eng::RichTextLabel& label, int start_size = 0, int min_size = 8,
                               float pos_y = 0.0f);
  // Two lines, the same way: for captions that may break once.
  static void adjust_font_size_2_line(eng::RichTextLabel& label, int start_size = 0,
                                      int min_size = 8, float pos_y = 0.0f);
  // Inside the label's own height when `fit_height` is non-zero (else a height of 0);
  // a two-word text is first broken into two lines.
  static void adjust_font_size_multline(eng::RichTextLabel& label, int start_size = 0,
                                        int min_size = 8, float pos_y = 0.0f, int fit_height = 0);
  // Narrower than `max_width`; with `reset` and a button already narrow enough it takes
  // `normal_width`. Never below 8 points.
  static void adjust_font_size_button(eng::Button& button, int start_size, float normal_width,
                                      float max_width = 999.0f, bool reset = true);

  // The label's height minus the height of its content.
  static float vertical_offset(const eng::RichTextLabel& label);

 private:
  static void fit_lines(eng::RichTextLabel& label, int start_size, int min_size, float pos_y,
                        int max_lines);
  // Puts the label at its fitting base; answers the base.
  static float place_at_base(eng::RichTextLabel& label, float pos_y);
  // The offset a reference text ("0", or `lines` lines of it) would have at the label's
  // current size.
  static float reference_offset(eng::RichTextLabel& label, int lines = 1);
  static void move_down(eng::RichTextLabel& label, float dy);
};

}  // namespace qm

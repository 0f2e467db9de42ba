// A title label that keeps to one line: when it enters the tree, its own font size is
// lowered a point at a time until the text takes one line, the label moving down half a
// point per step to stay centred, and a shrunk title then goes two points further
// (a point lower) to sit clear of its frame. A label without a size of its own keeps
// the theme's. The size never goes below 1.
#pragma once

#include <string>

#include "engine/ui/rich_text_label.h"

namespace eng {

class OneLineLabel : public RichTextLabel {
 public:
  static constexpr float STEP_DOWN = 0.5f;  // per point
  static constexpr int AFTER_SHRINK = 2;    // points taken off a shrunk title
  static constexpr float AFTER_SHRINK_DOWN = 1.0f;

  explicit OneLineLabel(std::string text = "", std::string name = "OneLineLabel");

  // The fit by itself, for a label of another class.
  static void fit_one_line(RichTextLabel& label);

 protected:
  void _enter_tree() override;
};

}  // namespace eng

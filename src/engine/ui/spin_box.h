// A number field over a Range: a LineEdit showing the value (with `prefix` and `suffix`)
// and up/down arrows at its right. The typed text is taken when submitted or when the
// field loses the focus; text that is no number puts the value back. The arrows, the
// wheel and ui_up / ui_down in the field step the value.
#pragma once

#include <string>

#include "engine/ui/range.h"

namespace eng {

class LineEdit;

class SpinBox : public Range {
 public:
  static constexpr float ARROWS_WIDTH = 16.0f;

  explicit SpinBox(std::string name = "SpinBox");

  // Parts and text
  LineEdit* get_line_edit() const { return line_edit_; }
  std::string prefix;
  std::string suffix;
  bool editable = true;
  void apply();                    // takes the field's text now
  std::string value_text() const;  // the value as the field shows it

  Vec2 get_minimum_size() const override;
  void _layout() override;
  void _draw(Renderer& renderer) override;

 protected:
  void _gui_input(InputEvent& event) override;
  void _value_changed(double value) override;

 private:
  void step_by(int direction);

  LineEdit* line_edit_ = nullptr;
};

}  // namespace eng

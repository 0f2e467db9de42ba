#pragma once
// The custom run's options (`CusDeckSettings`), inside the custom deck editor: six
// toggles and two target-multiplier rows over SaveNum's eight custom-run options. Every
// change goes into SaveNum at once; there is nothing to confirm, and the options last
// until the program ends. The two balance toggles depend on the stacking toggle: while
// it is off they are off, cannot be pressed and their rows are dimmed. Each toggle, and
// each row's plus and minus buttons, explain themselves in one shared help tooltip on
// hover and on pad focus.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"

namespace eng {
class Button;
class HSlider;
class ProgressBar;
class RichTextLabel;
}  // namespace eng

namespace qm {

class SaveNum;
class basic_tooltip;

class CusDeckSettings : public eng::Control {
 public:
  static constexpr double SLIDER_MIN = -0.5;
  static constexpr double SLIDER_MAX = 2.0;
  static constexpr double SLIDER_STEP = 0.1;
  static constexpr float DIM = 0.5f;
  static constexpr eng::Vec2 TOOLTIP_SHIFT{1.5f, 10.0f};

  explicit CusDeckSettings(SaveNum& save_num);

  // Every control in SaveNum's state (also when the editor opens).
  void setup_buttons();
  void show_tooltip(std::string_view desc, eng::Vec2 newposition);
  void hide_tooltip();

  // The multiplier as shown: right-aligned, signed, one decimal cut (not rounded), "x".
  static std::string value_text(double value);

  // Handlers
  void _on_toggle_pressed(eng::Button& toggle);
  void _on_target_early_slider_value_changed(double value);
  void _on_target_modi_slider_value_changed(double value);
  void _on_target_early_slider_drag_ended(bool value_changed);
  void _on_target_modi_slider_drag_ended(bool value_changed);

  // The ten controls a pad reaches: the six toggles, then the plus and minus buttons.
  std::vector<eng::Button*> focusable_controls() const;

  // Controls
  eng::Button* cus_all_pool_button = nullptr;
  eng::Button* cus_short_button = nullptr;
  eng::Button* cus_can_skip_button_button = nullptr;
  eng::Button* cus_stacking_balance_button = nullptr;
  eng::Button* cus_fluid_target_button = nullptr;
  eng::Button* cus_deduct_balance_button = nullptr;
  eng::Control* cus_fluid_target = nullptr;    // the dependent rows
  eng::Control* cus_deduct_balance = nullptr;
  eng::RichTextLabel* target_early_title = nullptr;
  eng::RichTextLabel* target_early_text = nullptr;
  eng::HSlider* target_early_slider = nullptr;
  eng::Button* target_early_slider_button_plus = nullptr;
  eng::Button* target_early_slider_button_minus = nullptr;
  eng::ProgressBar* target_modi_early_button = nullptr;
  eng::RichTextLabel* target_modi_title = nullptr;
  eng::RichTextLabel* target_modi_current = nullptr;
  eng::HSlider* target_modi_slider = nullptr;
  eng::Button* target_modi_button_plus = nullptr;
  eng::Button* target_modi_button_minus = nullptr;
  eng::ProgressBar* target_modi_button = nullptr;
  basic_tooltip* tooltip = nullptr;

 protected:
  void _enter_tree() override;

 private:
  struct Toggle {
    eng::Button* button;
    bool SaveNum::*field;
    const char* help;
  };
  std::vector<Toggle> toggles() const;
  eng::Button* toggle_row(eng::Control& row, const std::string& name, const std::string& caption);
  void set_dependents_enabled(bool enabled);
  void mark(eng::Button& toggle);
  void connect_help(eng::Button& control, const char* help, eng::Control& anchor);

  SaveNum& save_num_;
};

}  // namespace qm

#pragma once
// LevelUp is the run's experience and level track with its widget: the experience bar
// (`EXPProgress`) and the rich-text tooltip (`tooltip_label`). The game awards no
// experience, so the level stays 0 and the bar empty; the fields are set when the run
// screen starts and when a run is loaded, each setter refreshes the widget, and every
// save writes them back unchanged.
//
// The tooltip promises experience from profitable trades; nothing pays it. Its text is
// a translation key, kept as it is ("EXPTHROUGH" included).
//
// The widget is built but not shown on the trade screen: an always-empty bar would only
// puzzle a player.

#include <cstdint>
#include <string>

namespace eng {
class Control;
class ProgressBar;
class RichTextLabel;
}  // namespace eng

namespace qm {

struct LifeLayer;

class LevelUp {
 public:
  using Int = std::int64_t;
  static constexpr Int START_REQUIRED_EXP = 150;
  static constexpr const char* TOOLTIP_TAIL =
      "[font_size=15][color=darkgray]YOU CAN EARN EXPTHROUGH MAKING PROFIT IN TRADES. \nEXP GAIN "
      "SCALES WITH PROFIT AMOUNT AND RATE OF RETURN.";

  // `life` holds the reroll counts that a new level resets.
  explicit LevelUp(LifeLayer& life) : life_(life) {}

  // Adds the widget, hidden, to `parent`.
  void build(eng::Control& parent);

  // The fields and their setters
  Int level() const { return level_; }
  // The rerolls start again from their maximum, then the experience needed is set.
  void set_level(Int value);
  Int experience() const { return experience_; }
  void set_experience(Int value);  // refreshes the bar and the tooltip
  Int required_exp() const { return required_exp_; }
  void set_required_exp(Int value);  // refreshes the bar and the tooltip

  // Writes the tooltip label.
  void setup_lvl_up();
  std::string tooltip_text() const;

  eng::Control* level_up = nullptr;          // LevelUp
  eng::ProgressBar* exp_progress = nullptr;  // EXPProgress
  eng::RichTextLabel* tooltip_label = nullptr;

 private:
  void refresh_bar();

  LifeLayer& life_;
  Int level_ = 0;
  Int experience_ = 0;
  Int required_exp_ = START_REQUIRED_EXP;
};

}  // namespace qm

#pragma once
// The run screen's side windows: the group `SecondaryButtons` whose windows share one
// coverer (`ButtonCoverer`, a screen-wide button shown while a side window is open;
// pressing it closes them all), and its one notice window, the simple pop-up
// (`ProfilePopUpWindow`): a title, a text revealed character by character over 0.8 s
// and a clear button. The pop-up stays open across ticks and days until it is cleared.
//
// The run screen holds one and builds it over its other controls.

#include <memory>
#include <string>

namespace eng {
class Button;
class Control;
class RichTextLabel;
class Tween;
}  // namespace eng

namespace qm {

class SimplePopUp {
 public:
  static constexpr double REVEAL_SECONDS = 0.8;
  static constexpr int LAYER = 60;  // above the hand, its tooltips and the desk

  // Building: the group, the coverer and the pop-up, all hidden, as children of `screen`.
  void build(eng::Control& screen);

  // Opening: both texts centred, the text revealed from its first character; an open
  // pop-up takes the new texts and starts the reveal again.
  void trigger_simple_popup(const std::string& title_text, const std::string& desc_text);
  // Hides every side window of the group, open or not, then the coverer. The focus goes
  // back to where it was when the pop-up took it.
  void clear_open_buttons();

  bool is_open() const;

  eng::Control* secondary_buttons = nullptr;      // SecondaryButtons
  eng::Button* button_coverer = nullptr;          // ButtonCoverer
  eng::Control* profile_pop_up_window = nullptr;  // ProfilePopUpWindow
  eng::Control* simple_pop_up_box = nullptr;      // SimplePopUpBox
  eng::RichTextLabel* pop_up_title = nullptr;     // PopUpTitle
  eng::RichTextLabel* pop_up_desc = nullptr;      // PopUpDesc
  eng::Button* pop_up_clear_button = nullptr;     // PopUpClearButton

 private:
  std::shared_ptr<eng::Tween> reveal_;
  eng::Control* focus_before_ = nullptr;
  std::weak_ptr<const void> focus_before_life_;
};

}  // namespace qm

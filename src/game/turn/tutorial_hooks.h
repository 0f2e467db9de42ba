#pragma once
// TutorialHooks is the run screen's side of the scripted tutorial: the step counter
// `tuto_current_step`, which on every write lets the tutorial show the step and then
// hands the gamepad focus to the control that step is about, and `tutorial_finished`,
// which records a completed tutorial in the meta file. The tutorial's nodes and the
// controls that take focus belong to the run screen; it reaches them through the seams
// below (empty seams do nothing, so the counter works without any screen).
//
// Steps are whole or fractional (18.1, 32.1); they are compared in tenths, so a step
// reached by adding 0.9 to 31.2 still counts as 32.1.

#include <functional>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"

namespace eng {
class BaseButton;
class Control;
class Node;
}  // namespace eng

namespace qm {

class TutorialHooks {
 public:
  // Where the focus goes after a step is shown
  enum class Focus {
    None,             // the Next button is shown but disabled: the focus stays put
    NextButton,       // tutorial_next_button
    StartDayButton,   // step 6
    BuyQueuedButton,  // step 11: TRADE
    ShopSlot1,        // step 19: slot_1_button of the shop
    ShopPill1,        // step 23: pill_button_1 of the shop
    MoveModeButton,   // step 31: move_mode_button of the hand
    TempFocusButton,  // any other step (made able to take focus first)
  };

  // The nodes of the run screen that the tutorial shows, moves, highlights or fills.
  // The run screen owns them and sets these once its scene is built.
  struct Nodes {
    eng::Node* tutorial = nullptr;  // the tutorial script's node
    eng::Control* tuto_body = nullptr;
    eng::Control* tuto_message = nullptr;
    eng::Control* tuto_message_frame = nullptr;
    eng::Control* tuto_message_dir = nullptr;
    eng::Control* tuto_desc_frame = nullptr;
    eng::Control* tuto_desc_text = nullptr;
    eng::Control* tuto_portrait = nullptr;
    eng::Control* tuto_next = nullptr;  // holds the Next button
    eng::BaseButton* tutorial_next_button = nullptr;
    std::vector<eng::Control*> highlighted_nodes;
    eng::Control* arrow = nullptr;
    eng::Control* trade_asset = nullptr;
    eng::Control* all_skills_box = nullptr;
    eng::Control* mouse_blocker = nullptr;
    eng::Control* button_controls = nullptr;
    eng::Control* card_modes = nullptr;
    eng::Control* temp_focus_button = nullptr;  // TempFocusButton
  };

  // Empty seams fall back on `nodes`: the Next button is shown while tuto_next is
  // visible, disabled as tutorial_next_button is; TempFocusButton is temp_focus_button.
  struct Seams {
    std::function<void()> trigger_next_tutorial;  // the tutorial shows the step
    std::function<bool()> next_button_shown;
    std::function<bool()> next_button_disabled;
    // The control behind a focus target; null when it is not on screen (no shop open).
    std::function<eng::Control*(Focus)> focus_target;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"trigger_next_tutorial", &Seams::trigger_next_tutorial},
                     NamedSeam{"next_button_shown", &Seams::next_button_shown},
                     NamedSeam{"next_button_disabled", &Seams::next_button_disabled},
                     NamedSeam{"focus_target", &Seams::focus_target}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // The step: shown by the tutorial, then the focus moves (TempFocusButton is first
  // made able to take focus)
  double tuto_current_step() const { return tuto_current_step_; }
  void set_tuto_current_step(double step);
  // The focus rule alone, for a step and the state of the Next button.
  static Focus focus_for_step(double step, bool next_shown, bool next_disabled);

  // Records the completed tutorial in the meta file, keeping every other key. Without
  // a readable meta file nothing is written (the console says why).
  static bool tutorial_finished();

  Nodes nodes;
  Seams seams;

 private:
  eng::Control* target_of(Focus focus) const;

  double tuto_current_step_ = 0;
};

// The step counter as a plain field of the run screen (`tuto_current_step`): reading it
// gives the step, and every assignment, `+=` included, goes through the setter.
class TutorialStep {
 public:
  explicit TutorialStep(TutorialHooks& hooks) : hooks_(hooks) {}
  TutorialStep(const TutorialStep&) = delete;
  TutorialStep& operator=(const TutorialStep& other) { return *this = static_cast<double>(other); }

  operator double() const { return hooks_.tuto_current_step(); }
  TutorialStep& operator=(double step) {
    hooks_.set_tuto_current_step(step);
    return *this;
  }
  TutorialStep& operator+=(double step) { return *this = hooks_.tuto_current_step() + step; }

 private:
  TutorialHooks& hooks_;
};

}  // namespace qm

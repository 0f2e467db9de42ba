/*
 * Keeps the tutorial's step counter and turns each write into a focus change. The setter stores
 * the step, triggers the tutorial, reads the Next button's state, picks a focus kind with a rule
 * that touches no nodes, and resolves that kind to a control. Finishing the tutorial is separate
 * and goes straight to the meta file.
 */
#include "game/turn/tutorial_hooks.h"

#include <cmath>

#include "engine/io/log.h"
#include "engine/ui/base_button.h"
#include "engine/ui/control.h"
#include "game/save/meta_file.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {

void TutorialHooks::set_tuto_current_step(double step) {
  tuto_current_step_ = step;
  if (seams.trigger_next_tutorial) seams.trigger_next_tutorial();
  // Asked after the trigger, so whatever the trigger did to the Next button counts.
  bool shown = seams.next_button_shown ? seams.next_button_shown()
                                       : nodes.tuto_next && nodes.tuto_next->is_visible_in_tree();
  bool disabled = seams.next_button_disabled
                      ? seams.next_button_disabled()
                      : nodes.tutorial_next_button && nodes.tutorial_next_button->is_disabled();
  Focus focus = focus_for_step(tuto_current_step_, shown, disabled);
  if (focus == Focus::None) return;
  eng::Control* target = target_of(focus);
  // No control for this target: the focus stays where it is.
  if (!target) return;
  if (focus == Focus::TempFocusButton) target->set_focus_mode(eng::Control::FOCUS_ALL);
  target->grab_focus();
}

eng::Control* TutorialHooks::target_of(Focus focus) const {
  // A filled seam decides alone; its null does not fall back on `nodes`.
  if (seams.focus_target) return seams.focus_target(focus);
  if (focus == Focus::NextButton) return nodes.tutorial_next_button;
  if (focus == Focus::TempFocusButton) return nodes.temp_focus_button;
  return nullptr;
}

TutorialHooks::Focus TutorialHooks::focus_for_step(double step, bool next_shown,
                                                   bool next_disabled) {
  if (next_shown) return next_disabled ? Focus::None : Focus::NextButton;
  // Codes are tenths: step 6 is 60, while 18.1 is 181 and takes the default.
  switch (TutorialSteps::code_of(step)) {
    case 60:
      return Focus::StartDayButton;
    case 110:
      return Focus::BuyQueuedButton;
    case 190:
      return Focus::ShopSlot1;
    case 230:
      return Focus::ShopPill1;
    case 310:
      return Focus::MoveModeButton;
    default:
      return Focus::TempFocusButton;
  }
}

bool TutorialHooks::tutorial_finished() {
  bool written = MetaFile::edit([](MetaFile::Json& data) { data["tutorial_complete"] = true; });
  if (!written)
    eng::log_warn(
        "tutorial_finished: the meta file is missing or unreadable; completion not recorded");
  return written;
}

}  // namespace qm

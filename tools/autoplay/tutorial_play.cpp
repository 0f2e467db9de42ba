#include "tutorial_play.h"

#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/dayend/dayend_shop.h"
#include "game/tutorial/tutorial_class.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "run_table.h"

namespace autoplay {
namespace {

// The pointer over a card, as the window delivers it.
void point_at(Table& table, const eng::Control& c) {
  eng::InputEvent motion;
  motion.kind = eng::InputEvent::Kind::MouseMotion;
  motion.position = c.get_global_rect().center();
  table.tree().push_input(motion);
}

// One red and one green card of the choice, then its confirm.
void choose_cards(Table& table, qm::dayend_shop& shop) {
  if (shop.phase() != qm::dayend_shop::Phase::CardChoice) return;
  if (!shop.confirm_enabled()) {
    table.press(shop.view.slots[0].button);
    table.press(shop.view.slots[3].button);
  }
  if (Table::usable(shop.view.confirm_button)) table.press(shop.view.confirm_button);
}

// The steps whose Next leaves the run to the player: the day's end and the free shop
// (day 2's trade and day 3's skip are the one button each that the tutorial leaves).
bool hands_over(int code) {
  return code == 170 || code == 230;
}

}  // namespace

bool TutorialPlay::step(Table& table) {
  qm::MainScreen& run = table.run();
  if (!run.tutorial_enabled || !run.tutorial) return false;
  qm::tutorial_class& layer = *run.tutorial;
  const int code = qm::TutorialSteps::code_of(run.tuto_current_step);
  if (layer.is_visible_in_tree() && layer.next_shown() &&
      Table::usable(layer.tutorial_next_button)) {
    ++next_presses_;
    table.press(layer.tutorial_next_button);
    return true;
  }
  const std::vector<qm::MySkillButton*> hand = run.card_hand->hand_slots();
  switch (code) {
    case 60:
      table.press_start_day();
      return true;
    case 80:
      if (!hand.empty()) point_at(table, *hand.front());
      return true;
    case 110:
    case 321:
      if (Table::usable(run.view.deal_button)) table.press(run.view.deal_button);
      return layer.is_visible_in_tree() || table.waiting_for_action();
    case 371:
      if (Table::usable(run.view.skip_round_button)) table.press(run.view.skip_round_button);
      return layer.is_visible_in_tree() || table.waiting_for_action();
    case 190:
      if (qm::dayend_shop* shop = table.shop()) choose_cards(table, *shop);
      return true;
    case 310:
      if (!run.hand_modes.hand_mode_move()) {
        if (Table::usable(run.view.move_mode_button)) table.press(run.view.move_mode_button);
      } else if (!moved_ && hand.size() > qm::TutorialSteps::MOVE_LESSON_SLOT_B) {
        moved_ = true;
        table.click(*hand[qm::TutorialSteps::MOVE_LESSON_SLOT_A]);
        table.click(*hand[qm::TutorialSteps::MOVE_LESSON_SLOT_B]);
      }
      return true;
    default:
      // The run is the player's only where the tutorial hands it over; elsewhere it
      // waits on the tutorial, the layer hidden or not (the hand being dealt).
      return layer.is_visible_in_tree() || !hands_over(code);
  }
}

}  // namespace autoplay

/*
 * Answers the pill effects' questions about the run screen and carries out their shared actions.
 * The card queries go through queue_slots(), so a missing hand reads as an empty queue. The pill
 * lock and the action lock meet in pill_release(), which gives way while the action lock is held.
 * delete_and_redraw() is a coroutine that reads the queue afresh on each pass, because the hand
 * can change while it waits.
 */
#include "game/pills/pill_steps.h"

#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/texture_rect.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
eng::WaitAwaiter pill_pause(const MainScreen& run, double seconds) {
  return eng::wait_real(&run, seconds);
}

void pill_lock(MainScreen& run) {
  run.on_pill = true;
  if (run.pill_row) run.pill_row->set_slots_disabled(true);
}

void pill_release(MainScreen& run) {
  // on_pill also stays true on this return, so front_card_test() keeps answering false.
  if (run.card_run.action_lock_count() > 0) return;
  if (run.pill_row) run.pill_row->set_slots_disabled(false);
  run.on_pill = false;
}

bool market_open(const MainScreen& run) {
  return run.view.deal_button && !run.view.deal_button->is_disabled();
}

std::vector<MySkillButton*> queue_slots(const MainScreen& run) {
  return run.card_hand ? run.card_hand->hand_slots() : std::vector<MySkillButton*>{};
}

std::vector<MySkillButton*> queue_cards(const MainScreen& run) {
  std::vector<MySkillButton*> cards;
  for (MySkillButton* slot : queue_slots(run)) {
    if (slot->has_card()) cards.push_back(slot);
  }
  return cards;
}

// Only the first slot counts: with slots [empty, A] this gives null, while queue_cards() gives
// [A].
MySkillButton* front_card(const MainScreen& run) {
  const std::vector<MySkillButton*> slots = queue_slots(run);
  return !slots.empty() && slots.front()->has_card() ? slots.front() : nullptr;
}

bool front_card_test(const MainScreen& run) {
  return !run.on_pill && front_card(run) != nullptr && market_open(run);
}

bool no_tick_waiting(const MainScreen& run) {
  return !run.tick_clock || run.tick_clock->queued_tick == 0;
}

void play_card_animation(MainScreen& run, MySkillButton& card, const char* name) {
  if (run.card_run.seams.play_animation) run.card_run.seams.play_animation(card, name);
}

eng::Task delete_and_redraw(MainScreen& run, int times) {
  // Lives in the coroutine frame, so the lock spans the pauses and ends when the sweep finishes or
  // breaks off.
  ActionLockScope lock(run.card_run);
  for (int i = 0; i < times; ++i) {
    // The front at this moment: a short queue reaches the cards this sweep drew.
    const std::vector<MySkillButton*> cards = queue_cards(run);
    if (cards.empty()) break;
    MySkillButton& x = *cards.front();
    // An eternal card stays in the deck: it only bounces and is discarded below.
    if (x.is_eternal) {
      play_card_animation(run, x, "inactive_bounce");
    } else {
      delete_card(run.card_run, x, true);
    }
    // Taken before the pause, since the card may be gone after it; x is not used past this point.
    HeldCard held(x);
    co_await pill_pause(run, PILL_SWEEP_STEP_S);
    if (MySkillButton* still = held.get()) {
      grey_out(*still);
      if (run.card_hand) run.card_hand->remove_skill(*still, true);
    }
    co_await pill_pause(run, PILL_SWEEP_STEP_S);
  }
}

}  // namespace qm

/*
 * Answers what card effects ask of the run and keeps the state that belongs to playing cards.
 * Readers forward to a seam, or give a fixed default when it is empty, so effects can call them
 * without checking. Changes to the last card, the multiplier and the action lock go through
 * setters that also notify signals, queued cards or controls. The hand holds a callback into this
 * object, which is why set_hand and the destructor both detach it.
 */
#include "game/effects/card_run.h"

#include <algorithm>
#include <cmath>

#include "engine/io/random.h"
#include "game/core/main_screen.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {

CardRun::~CardRun() {
  // The hand may outlive the run screen's fields for a moment; it must not ask them.
  if (hand_ && !hand_life_.expired()) hand_->seams.card_modif_mult = nullptr;
}

void CardRun::set_hand(CardHand* hand) {
  // The old hand's callback captures this run, so it is cleared before the pointer moves on; the
  // life token tells whether that hand still exists.
  if (hand_ && !hand_life_.expired()) hand_->seams.card_modif_mult = nullptr;
  hand_ = hand;
  hand_life_ = hand ? hand->life_token() : std::weak_ptr<const void>();
  // The hand sets its cards up with the run's multiplier.
  if (hand_) hand_->seams.card_modif_mult = [this] { return card_modif_mult_in_play(); };
}

eng::Rng& CardRun::random() const {
  return hand_ ? hand_->random() : eng::rng();
}

stock* CardRun::new_stock() const {
  return seams.new_stock ? seams.new_stock() : nullptr;
}
double CardRun::changeamount() const {
  return seams.changeamount ? seams.changeamount() : 0.0;
}
int CardRun::today_rework_day() const {
  return seams.today_rework_day ? seams.today_rework_day() : 1;
}
double CardRun::tokens() const {
  return seams.tokens ? seams.tokens() : 0.0;
}
double CardRun::current_price() const {
  return seams.current_price ? seams.current_price() : 0.0;
}

double CardRun::share_stack() const {
  return seams.share_stack ? seams.share_stack() : 0.0;
}

double CardRun::gain_percent() const {
  return seams.gain_percent ? seams.gain_percent() : 0.0;
}

double CardRun::opening_price() const {
  return seams.opening_price ? seams.opening_price() : 0.0;
}
int CardRun::owned_pills() const {
  return seams.owned_pills ? seams.owned_pills() : 0;
}
int CardRun::max_pill() const {
  return seams.max_pill ? seams.max_pill() : 2;
}
int CardRun::cards_selected_prevday() const {
  return seams.cards_selected_prevday ? seams.cards_selected_prevday() : 0;
}
std::vector<int> CardRun::all_passive_indexes() const {
  return seams.all_passive_indexes ? seams.all_passive_indexes() : std::vector<int>{};
}
void CardRun::play_sound(std::string_view name) const {
  if (seams.play_sound) seams.play_sound(name);
}

void CardRun::set_tokens(double value) const {
  // Zero comes first in the call, so a value that is not a number also ends up as 0.
  if (seams.set_tokens) seams.set_tokens(std::max(0.0, value));
}

double CardRun::card_modif_mult_in_play() const {
  // A sum that is not a number (a damaged save) plays as the floor too.
  return card_modif_mult_ >= MIN_CARD_MODIF_MULT ? card_modif_mult_ : MIN_CARD_MODIF_MULT;
}

int CardRun::hand_modify_cost() const {
  return seams.hand_modify_cost ? seams.hand_modify_cost() : 0;
}

void CardRun::emit(eng::Signal<>* signal) const {
  if (signal) signal->emit();
}

void CardRun::set_last_used_skill(int card_id) {
  // Compared before the field is overwritten. After NO_SKILL_TODAY the day's first card counts as
  // new, even if it was also yesterday's last.
  const bool same = card_id == last_used_skill_;
  last_used_skill_ = card_id;
  if (card_id == NO_SKILL_TODAY || !signals) return;
  emit(same ? &signals->consecutive_skill_used : &signals->new_skill_used);
}

void CardRun::set_card_modif_mult(double value) {
  // Tested while the old value is still in place: 1 to 1.25 shows the box, 1.25 to 1.5 does not.
  if (card_modif_mult_ == 1 && value > 1 && seams.show_buff_box) seams.show_buff_box();
  // Snapped to 0.01 so that many small buffs add up to the figure the readout shows.
  card_modif_mult_ = std::round(value * 100.0) / 100.0;
  // The cards read the multiplier back through the hand's seam, so they are set up only after the
  // new value is stored.
  if (hand_) {
    for (MySkillButton* card : hand_->hand_slots()) {
      if (card->has_card()) card->setup_button();
    }
  }
  if (seams.refresh_buff_display) seams.refresh_buff_display();
}

void CardRun::set_on_pill(bool value) {
  if (on_pill_) {
    *on_pill_ = value;
  } else {
    own_on_pill_ = value;
  }
}

void CardRun::lock_actions() {
  // Only the step from 0 to 1 switches the controls; with two holders, the first release takes the
  // count from 2 to 1 and changes nothing.
  if (action_locks_++ == 0) {
    set_on_pill(true);
    if (seams.lock_controls) seams.lock_controls(true);
  }
}

void CardRun::unlock_actions() {
  if (action_locks_ == 0) return;  // an unmatched release must not unlock another holder
  if (--action_locks_ == 0) {
    if (seams.lock_controls) seams.lock_controls(false);
    set_on_pill(false);
  }
}

CardRulesRun CardRun::rules_view() const {
  CardRulesRun view;
  if (hand_) {
    const std::vector<MySkillButton*> cards = hand_->filled_slots();
    view.queue.assign(cards.begin(), cards.end());
  }
  view.current_price = current_price();
  view.tokens = tokens();
  // A negative count would wrap to a huge unsigned number, so it is raised to 0 first.
  view.owned_pills = static_cast<std::size_t>(std::max(owned_pills(), 0));
  view.max_pill = max_pill();
  view.today_rework_day = today_rework_day();
  // The view points into the run's signals rather than copying them, so it must not outlive them.
  if (signals) {
    view.pre_first_card_trigger = &signals->pre_first_card_trigger;
    view.pre_second_card_trigger = &signals->pre_second_card_trigger;
    view.pre_last_card_trigger = &signals->pre_last_card_trigger;
    view.pre_card_the_police_trigger = &signals->pre_card_the_police_trigger;
  }
  return view;
}

CardRun* card_run_of(MainScreen* mainscreen) {
  return mainscreen ? &mainscreen->card_run : nullptr;
}

}  // namespace qm

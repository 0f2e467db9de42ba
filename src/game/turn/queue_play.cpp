// DayPlay: playing the queued hand card by card, combos, retriggers, the turn events,
// the queue's markers, the play log and the buff display.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>

#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/hbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/combo_card.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {

namespace {

// A card of the last combo as the clock's combo step sees it.
class QueuedComboCard : public ComboCard {
 public:
  QueuedComboCard(MySkillButton& card, DayPlay& day)
      : card_(&card), life_(card.life_token()), day_(day) {}
  int card_id() const override { return alive() ? card_->myindex : CardInstance::NO_CARD; }
  double screen_x() const override { return alive() ? card_->get_global_position().x : 0; }
  void set_has_repeated(bool repeated) override {
    if (alive()) card_->has_repeated = repeated;
  }
  void play_animation(std::string_view name) override {
    if (alive() && day_.seams.play_card_animation) day_.seams.play_card_animation(*card_, name);
  }

 private:
  bool alive() const { return !life_.expired(); }
  MySkillButton* card_;
  std::weak_ptr<const void> life_;
  DayPlay& day_;
};

}  // namespace

int DayPlay::index_of(const MySkillButton* card, const std::vector<MySkillButton*>& q) const {
  auto it = std::find(q.begin(), q.end(), card);
  return it == q.end() ? -1 : static_cast<int>(it - q.begin());
}

bool DayPlay::is_active(const MySkillButton& card) const {
  return !card.remove_queued && !card.deactivate && !card.long_deactivate;
}

int DayPlay::cost_of(const MySkillButton& card) const {
  const int cost = card.catalogue().item(card.myindex).cost;
  // Every card takes at least the bar it plays on: a record costing nothing (one that
  // play never reaches, say from an edited save) would stop the clock before the hand
  // has ended, and the day would never end.
  if (cost < 1) {
    eng::log_warn("card " + std::to_string(card.myindex) + " costs " + std::to_string(cost) +
                  " ticks; it is played on one");
    return 1;
  }
  return cost;
}

void DayPlay::set_current(MySkillButton* card) {
  current_queue_skill = card;
  pressed_index_ = card ? index_of(card, queue()) : -1;
  pressed_key_ = card ? card->mydictkey : std::string();
}

void DayPlay::play(MySkillButton& card) {
  set_current(&card);
  _on_pressed_gen_chart(card);
}

bool DayPlay::current_has_left(const std::vector<MySkillButton*>& q) const {
  const MySkillButton* x = current_queue_skill;
  if (!x) return false;
  const int at = index_of(x, q);
  if (!x->has_card() || at < 0) return true;
  // A slot emptied and refilled at once stands elsewhere with another card; a card
  // transformed in place keeps its place, and a card moved keeps its entry.
  return at != pressed_index_ && x->mydictkey != pressed_key_;
}

bool DayPlay::still_to_play(const MySkillButton& card) const {
  if (!current_queue_skill) return false;
  const std::vector<MySkillButton*> q = queue();
  const int at = index_of(&card, q);
  if (at < 0) return false;
  // A current card that has left the queue is followed by the card standing where it was.
  const int current = current_has_left(q) ? pressed_index_ : index_of(current_queue_skill, q);
  return current >= 0 && at >= current;
}

// ---- Starting the hand

void DayPlay::play_queued_cards() {
  emit(&RunSignals::trade_phase_start);
  int ticks = 0;
  for (MySkillButton* card : queue()) ticks += cost_of(*card);
  hand_ticks_ = ticks;
  if (parts_.clock) parts_.clock->queued_tick += ticks;
  set_current(nullptr);
  const std::vector<MySkillButton*> q = queue();
  if (!q.empty()) {
    set_current(q.front());
    emit(&RunSignals::current_queue_skill_set);
    play(*current_queue_skill);
  }
  if (parts_.clock) parts_.clock->arm();
}

void DayPlay::add_hand_tick() {
  hand_ticks_ += 1;
  if (parts_.clock) parts_.clock->queued_tick += 1;
}

// ---- After a candle

void DayPlay::play_next_skill(bool not_skill) {
  if (not_skill) return;
  // A bar someone queued after the hand has ended resolves no card; the hand is never
  // started over by it (the sale would come twice).
  if (!current_queue_skill) return;
  hand_ticks_ -= 1;
  const std::vector<MySkillButton*> q = queue();
  MySkillButton& x = *current_queue_skill;
  const int i = index_of(&x, q);
  if (i < 0 || current_has_left(q)) {
    // The card left the queue while its candle was drawn: go on from where it stood.
    eng::log_warn("queue play: the current card is no longer in the queue; the hand goes on");
    play_next_skill2();
    return;
  }

  // 1. The marked slot gives an untriggered card there two more triggers per copy, once
  // a day: a card that counts no trigger of its own (REPEATER) would otherwise gain
  // them again at every repeat and the hand would never end.
  const bool marked_before = std::find(marked_slot_served_.begin(), marked_slot_served_.end(),
                                       x.mydictkey) != marked_slot_served_.end();
  if (seams.passives_with_id && x.has_triggered_for == 0 && !marked_before) {
    for (const Seams::PassiveSlot& p : seams.passives_with_id(MARKED_SLOT_PASSIVE)) {
      if (p.stack != i) continue;
      x.remaining_repeat_count += 2 * p.perk_count;
      marked_slot_served_.push_back(x.mydictkey);
    }
  }
  // 2. The card's after-candle hook, active or not.
  x.catalogue().effects().on_visible_trigger(x.myindex, mainscreen, &x);
  // 3.
  emit(&RunSignals::hand_sequence_ended);
  // 4.-5. The hook may have changed the queue, and a card that rewinds it has made
  // another card the current one: the combo check is that card's.
  const std::vector<MySkillButton*> now = queue();
  if (MySkillButton* current = current_queue_skill) {
    const int at = index_of(current, now);
    if (at >= 0) combo_check(*current, at, now);
  }
  if (current_queue_skill) turn_events(*current_queue_skill, queue());
  // 6. A passive that reserved a step holds the hand; its last step goes on.
  const bool held = seams.passive_steps_pending && seams.passive_steps_pending();
  if (!held) play_next_skill2();
}

bool DayPlay::combo_check(MySkillButton& x, int i, const std::vector<MySkillButton*>& q) {
  const bool has_next = i + 1 < static_cast<int>(q.size());
  if (x.has_repeated || (has_next && i == 0)) return false;
  for (long long t : x.id) {
    if (has_next && q[i + 1]->has_type(t)) continue;  // the run goes on past this card
    combo_cards.clear();
    int k = 0;
    for (int j = i - 1; j >= 0 && q[j]->has_type(t); --j) k += 1;
    if (k == 4) emit(&RunSignals::five_row);
    if (k >= min_cards_for_combo()) {
      for (int j = i - 1; j >= i - k; --j) combo_cards.push_back(q[j]);
      combo_cards.push_back(&x);
      x.has_repeated = true;
      emit(&RunSignals::combo_triggered);
      MySkillButton* first = q[i - k];
      set_current(first);
      first->remaining_repeat_count += 1;
      hand_ticks_ += k;
      if (TickClock* clock = parts_.clock) {
        clock->queued_tick += k;
        clock->combo_tick += 1;
        combo_holders_.clear();
        clock->combo_cards.clear();
        for (MySkillButton* card : combo_cards) {
          combo_holders_.push_back(std::make_unique<QueuedComboCard>(*card, *this));
          clock->combo_cards.push_back(combo_holders_.back().get());
        }
      }
      return true;
    }
    combo_cards.clear();
  }
  return false;
}

void DayPlay::turn_events(MySkillButton& x, const std::vector<MySkillButton*>& q) {
  RunSignals* s = parts_.signals;
  if (!s) return;
  const int i = index_of(&x, q);
  const int n = static_cast<int>(q.size());
  const bool last = x.remaining_repeat_count == 0;
  const int slots = skill_slot();

  s->card_triggered.emit();
  if (is_active(x)) {
    std::vector<int> types(x.id.begin(), x.id.end());
    s->emit_type_signals(x.myindex, types);
  }
  if (n == 1) s->one_card_played.emit();
  if (i == 0 && last) s->first_card_finished_trigger.emit();
  if (last && x.mycolor == RED) s->red_card_trigger.emit();
  if (last && x.mycolor == GREEN) s->green_card_trigger.emit();
  if (last) {
    if (i == 7) s->eighth_card_finished_trigger.emit();
    if (i == 8) s->ninth_card_finished_trigger.emit();
    if (i == 9) s->tenth_card_finished_trigger.emit();
    if (i == slots - 5) s->fifth_last_card_finished_trigger.emit();
    if (i == slots - 4) s->fourth_last_card_finished_trigger.emit();
    if (i == slots - 3) s->third_last_card_finished_trigger.emit();
    if (i == slots - 2) s->sec_last_card_finished_trigger.emit();
    if (i == slots - 1) s->last_card_finished_trigger.emit();
  }
  if (i == 9 &&
      std::all_of(q.begin(), q.end(), [&](MySkillButton* c) { return c->myindex == x.myindex; }))
    s->ten_copies_in_queue.emit();
  if (last && i == n - 1) s->final_card_triggered.emit();
}

// ---- Advancing

void DayPlay::play_next_skill2() {
  MySkillButton* x = current_queue_skill;
  if (!x) return;
  const std::vector<MySkillButton*> q = queue();
  const bool left = current_has_left(q);
  if (!left && x->remaining_repeat_count > 0) {
    add_hand_tick();
    x->remaining_repeat_count -= 1;
    play(*x);
    return;
  }
  MySkillButton* next = nullptr;
  if (left) {
    // The card was discarded during its play: the card that now stands where it stood
    // plays next.
    const int at = pressed_index_;
    if (at >= 0 && at < static_cast<int>(q.size()) && q[at] != x) next = q[at];
  } else if (const int i = index_of(x, q); i >= 0 && i + 1 < static_cast<int>(q.size())) {
    next = q[i + 1];
  }
  // A card reached with no tick left for it would never see its candle and the clock
  // would stop with the hand unfinished: a replacement drawn during the play was paid
  // for by no one, so the hand ends before it.
  if (next && parts_.clock && hand_ticks_ <= 0) {
    eng::log_info("queue play: no tick is left for card " + std::to_string(next->myindex) +
                  " and the cards after it; the hand ends");
    next = nullptr;
  }
  if (next) {
    set_current(next);
    play(*next);
    return;
  }
  emit(&RunSignals::all_skills_finished_triggering);
  set_current(nullptr);
  // Ticks a card paid for beyond its one bar (records costing more than 1) are not
  // played; bars a passive or a pill queued meanwhile still come.
  if (parts_.clock)
    parts_.clock->queued_tick = std::max(0, parts_.clock->queued_tick - std::max(0, hand_ticks_));
  hand_ticks_ = 0;
  end_of_hand();
}

// ---- Queue markers

void DayPlay::event_pickers_setup() {
  const std::vector<MySkillButton*> q = queue();
  // The highlights afresh: off everywhere, then on along each combo. Each card's shine
  // is set once to what it ends as (nothing listens to it in between).
  const std::vector<bool> shines = combo_shines(q);
  for (std::size_t i = 0; i < q.size(); ++i) q[i]->skill_shine->set_visible(shines[i]);
  // The slot first: the perk's look-up lists the passive grid, and most days mark none.
  const bool marked = marked_slot_2058 != NO_MARKED_SLOT && seams.passives_with_id &&
                      !seams.passives_with_id(MARKED_SLOT_PASSIVE).empty();
  if (marked) {
    for (int i = 0; i < static_cast<int>(q.size()); ++i)
      q[i]->conditional_arrow->set_visible(i == marked_slot_2058);
  }
  if (pickers_enabled > 0) {
    const int half = static_cast<int>(q.size()) / 2;
    for (int i = 0; i < static_cast<int>(q.size()); ++i) q[i]->set_long_deactivate(i < half);
  }
  const std::vector<bool> met = seams.conditions_met ? seams.conditions_met(q) : std::vector<bool>{};
  for (std::size_t i = 0; i < q.size(); ++i)
    q[i]->conditional_viewer->set_visible(i < met.size() && met[i]);
}

void DayPlay::show_combos_visually() {
  const std::vector<MySkillButton*> q = queue();
  const std::vector<bool> shines = combo_shines(q);
  for (std::size_t i = 0; i < q.size(); ++i)
    if (shines[i]) q[i]->skill_shine->show();
}

std::vector<bool> DayPlay::combo_shines(const std::vector<MySkillButton*>& q) {
  std::vector<bool> shines(q.size(), false);
  if (!parts_.hand || parts_.hand->gap_closing()) return shines;  // a discard's gap is closing
  const int n = static_cast<int>(q.size());
  // The shine runs on game time: at any game speed it sweeps at the same pace on screen.
  const double game_speed = get_tree() ? get_tree()->get_game_speed() : 1.0;
  for (MySkillButton* card : q)
    card->skill_shine->speed = game_speed > 0 ? CardShine::BASE_SPEED / game_speed : 0.0;
  for (int i = 1; i < n; ++i) {
    MySkillButton* card = q[i];
    for (long long t : card->id) {
      if (i + 1 < n && q[i + 1]->has_type(t)) continue;
      int k = 0;
      for (int j = i - 1; j >= 0 && q[j]->has_type(t); --j) k += 1;
      if (k >= min_cards_for_combo()) {
        shines[static_cast<std::size_t>(i)] = true;
        for (int j = i - 1; j >= i - k; --j) shines[static_cast<std::size_t>(j)] = true;
      }
    }
  }
  return shines;
}

void DayPlay::hide_combos_visualy() {
  for (MySkillButton* card : queue()) card->skill_shine->hide();
}

// ---- Play log

void DayPlay::format_new_log(const std::string& text) {
  // Every message is shown. The older rule dropped the message after any line that did
  // not begin with one of a few English words; tested on translated text, that lost
  // about half the lines in every other language, and even in English a SKIP left the
  // next day's opening line unseen.
  prev_log = text;
  const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 0;
  eng::log_info("day " + std::to_string(day) + ": " + text);
  log_shown.emit("[center]" + text);
}

// ---- Buff display

void DayPlay::boost_display_setup() {
  const std::string was = labels_.BoostDisplay;
  const bool was_visible = labels_.boost_display_visible;
  double mult = current_queue_skill ? current_queue_skill->price_modifier_mult : card_modif_mult();
  double number = std::round((mult - 1) * 100) / 100;
  if (number != 0) labels_.boost_display_visible = true;
  if (number == 0) number = 0;  // no "-0.00"
  // Always two decimals ("+0.50X"), so the box does not change width as the buff moves.
  std::ostringstream two;
  two << std::fixed << std::setprecision(2) << number;
  if (card_modif_mult() >= 1)
    labels_.BoostDisplay = "[center][color=green]" + eng::tr("BUFF") + "+" + two.str() + "X";
  else
    labels_.BoostDisplay = "[center][color=red]" + eng::tr("DEBUFF") + " " + two.str() + "X";
  if (labels_.BoostDisplay != was || labels_.boost_display_visible != was_visible) changed();
}

}  // namespace qm

// DayPlay: the common parts, the setters with rules, and the card's side of a play.

#include "game/turn/day_play.h"

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"
#include "game/core/card_sounds.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_tags.h"
#include "game/effects/card_run.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/combo_card.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {

// The setters are called with the values the fields already hold, so the reward labels have their
// text before the first change. The sounds made here back card_sounds() until others are set.
DayPlay::DayPlay(std::string name)
    : eng::Node(std::move(name)), own_sounds_(std::make_unique<CardSounds>()) {
  set_trade_reward(trade_reward_);
  set_short_reward(short_reward_);
  set_skip_reward(skip_reward_);
  write_count_label(0);
}

DayPlay::~DayPlay() {
  // The clock may go first or last; it must not keep the combo cards held here.
  if (parts_.clock && !clock_life_.expired()) parts_.clock->combo_cards.clear();
}

// Hooks the day into the cards and the clock by filling their seams. Those parts may outlive the
// day, so each callback holds a weak life token and checks it before touching this object; without
// the check a late call would use freed memory. A null part gets no hooks.
void DayPlay::set_parts(Parts parts) {
  parts_ = parts;
  // The seams given out are dropped once this is freed.
  const std::weak_ptr<const void> life = life_token();
  if (parts_.cards) {
    CardRun::Seams& cs = parts_.cards->seams;
    cs.play_bounce = [this, life](MySkillButton& card) {
      if (!life.expired()) play_bounce(card);
    };
    cs.set_has_triggered_for = [this, life](MySkillButton& card, int n) {
      if (!life.expired()) set_has_triggered_for(card, n);
    };
    cs.set_current_queue_skill = [this, life](MySkillButton& card) {
      if (!life.expired()) set_current(&card);
    };
    // Replaces only the hand's own share of the queue. With 7 ticks queued and 5 of them the
    // hand's, 2 belong to others; a new hand cost of 4 then leaves 6 queued. The clamps ignore a
    // negative share and give others 0 when the hand's share exceeds the queue.
    cs.set_queued_tick = [this, life](int ticks) {
      if (life.expired() || !parts_.clock) return;
      // The hand is paid for again; bars others queued stay queued.
      const int others = std::max(0, parts_.clock->queued_tick - std::max(0, hand_ticks_));
      hand_ticks_ = ticks;
      parts_.clock->queued_tick = ticks + others;
    };
    cs.add_queued_ticks = [this, life](int ticks) {
      if (life.expired()) return;
      for (int i = 0; i < ticks; ++i) add_hand_tick();
    };
    cs.refresh_combos = [this, life] {
      if (life.expired()) return;
      hide_combos_visualy();
      show_combos_visually();
    };
    cs.share_stack = [this, life] {
      return !life.expired() && parts_.position ? parts_.position->share_stack() : 0.0;
    };
    cs.gain_percent = [this, life] {
      return !life.expired() && parts_.position ? parts_.position->gain_percent() : 0.0;
    };
    cs.opening_price = [this, life] { return life.expired() ? 0.0 : opening_price(); };
    cs.add_to_position = [this, life](double shares) {
      if (!life.expired()) add_to_position(shares);
    };
    cs.exit_position = [this, life] {
      if (!life.expired()) exit_position();
    };
    parts_.cards->seams.refresh_buff_display = [this, life] {
      if (!life.expired()) boost_display_setup();
    };
    parts_.cards->seams.show_buff_box = [this, life] {
      if (!life.expired()) show_buff_box();
    };
  }
  if (parts_.clock) {
    // Kept beside the raw pointer so the destructor can tell whether the clock still exists before
    // it clears the clock's combo cards.
    clock_life_ = parts_.clock->life_token();
    parts_.clock->seams.play_next_skill = [this, life] {
      if (!life.expired()) play_next_skill();
    };
  }
}

CardSounds& DayPlay::card_sounds() const {
  return sounds_ ? *sounds_ : *own_sounds_;
}

// Keeps addresses, not copies: the three variables must live as long as the day reads them. The
// values held here before are not carried over.
void DayPlay::bind(double& balance, double& current_price, bool& shop_loaded) {
  balance_ = &balance;
  current_price_ = &current_price;
  shop_loaded_ = &shop_loaded;
}

// ---- Readers

std::vector<MySkillButton*> DayPlay::queue() const {
  return parts_.hand ? parts_.hand->filled_slots() : std::vector<MySkillButton*>{};
}

int DayPlay::queue_count() const {
  // Asked at every card in or out and every desk check: counted, no list made.
  return parts_.hand ? static_cast<int>(parts_.hand->filled_count()) : 0;
}

int DayPlay::red_count() const {
  int red = 0;
  for (MySkillButton* card : queue()) red += card->mycolor == RED ? 1 : 0;
  return red;
}

int DayPlay::skill_slot() const {
  return parts_.hand ? parts_.hand->skill_slot() : CardHand::DEFAULT_SKILL_SLOT;
}

// ---- Setters with rules

double DayPlay::card_modif_mult() const {
  return parts_.cards ? parts_.cards->card_modif_mult() : 1.0;
}

// With no cards part there is nowhere to keep the multiplier, so card_modif_mult() goes on
// answering 1 and only the buff display is brought up to date.
void DayPlay::set_card_modif_mult(double value) {
  // The cards set themselves up again, show the box at the first buff and refresh it.
  if (parts_.cards) {
    parts_.cards->set_card_modif_mult(value);
    return;
  }
  if (value > 1) show_buff_box();
  boost_display_setup();
}

void DayPlay::show_buff_box() {
  labels_.boost_display_visible = true;
  changed();
  if (seams.place_buff_box) seams.place_buff_box();
}

// Adds a plus sign for zero and above; below zero nothing is put before the number's own text.
// Zero, 1 and -1 take the singular: 0 ends in TOKEN, 10 and -5 in TOKENS.
std::string DayPlay::reward_text(int value) {
  const std::string number = GameNumbers::text(static_cast<double>(value));
  const std::string one = eng::tr(" TOKEN");
  const std::string many = eng::tr(" TOKENS");
  if (value == 0 || value == 1) return "[center]+" + number + one;
  if (value > 1) return "[center]+" + number + many;
  if (value == -1) return "[center]" + number + one;
  return "[center]" + number + many;
}

void DayPlay::set_trade_reward(int value) {
  trade_reward_ = value;
  labels_.TradeRewardText = reward_text(value);
  changed();
}

void DayPlay::set_short_reward(int value) {
  short_reward_ = value;
  labels_.ShortRewardText =
      "[center]" + GameNumbers::text(static_cast<double>(value)) + eng::tr(" TOKENS");
  changed();
}

void DayPlay::set_skip_reward(int value) {
  skip_reward_ = value;
  labels_.SkipRewardText = reward_text(value);
  changed();
}

void DayPlay::set_max_card_count(int value) {
  max_card_count_ = value;
  write_count_label(queue_count());
  labels_changed.emit();
}

void DayPlay::set_opening_price(double value) {
  opening_price_ = value;
  if (seams.update_balance_readouts) seams.update_balance_readouts();
}

// The caller passes the count because a leaving card is still in the queue when its label is
// written. Only a count above the limit turns red: with a limit of 5, five cards read 5/5 in green
// and six read 6/5 in red.
void DayPlay::write_count_label(int count) {
  const bool over = count > max_card_count_;
  // The base count means no limit: "/99999" would only puzzle the player.
  const std::string limit =
      max_card_count_ >= BASE_MAX_CARD_COUNT ? "" : "/" + std::to_string(max_card_count_);
  labels_.ActiveModuleCount =
      eng::tr(over ? "[right][color=red]QUEUED CARDS: " : "[right][color=green]QUEUED CARDS: ") +
      std::to_string(count) + limit;
}

void DayPlay::_on_queued_skills_child_entered_tree() {
  // TRADE needs both of its flags written, since a button counts as usable only when enabled and
  // not greyed.
  desk.sell.enabled = true;
  desk.trade.enabled = true;
  desk.trade.greyed = false;
  write_count_label(queue_count());
  changed();
}

void DayPlay::_on_queued_skills_child_exiting_tree() {
  // The leaving card still counts at this moment.
  write_count_label(queue_count() - 1);
  changed();
}

// ---- Card play step

void DayPlay::_on_pressed_gen_chart(MySkillButton& card) {
  if (!card.has_card()) {
    sound("noCardAudio");
    return;
  }
  if (!parts_.cards) return;
  CardRun& run = *parts_.cards;
  press_card(run, card, [this, &run](MySkillButton& pressed) {
    on_press_tags(run, pressed, remaining_discards);
  });
}

// The card's side speaks on the signals the cards are given (the run's).
RunSignals* DayPlay::card_signals() const {
  return parts_.cards && parts_.cards->signals ? parts_.cards->signals : parts_.signals;
}

void DayPlay::set_has_triggered_for(MySkillButton& card, int value) {
  qm::set_has_triggered_for(card_signals(), card, value);
}

// Picks the animation by the size of the move in either direction: 10 or more is megaBounce, above
// 5 is big_bounce, the rest bounce, so -7 gives big_bounce and exactly 5 gives bounce. A move of
// zero emits price_raised. The signal goes out last, after the animation and the sound.
void DayPlay::play_bounce(MySkillButton& card) {
  boost_display_setup();
  // The cards' amount wins over the market's; with neither part the move is 0.
  const double c = parts_.cards    ? parts_.cards->changeamount()
                   : parts_.market ? parts_.market->changeamount
                                   : 0;
  if (seams.play_card_animation) {
    const std::string_view name = c <= -10 || c >= 10 ? "megaBounce"
                                  : c < -5 || c > 5   ? "big_bounce"
                                                      : "bounce";
    seams.play_card_animation(card, name);
  }
  const double gain = parts_.position ? parts_.position->gain_percent() : 0;
  const int week = parts_.calendar ? parts_.calendar->today_rework_week() : 1;
  card_sounds().bounce(c, gain, week);
  if (RunSignals* signals = card_signals())
    (c < 0 ? signals->price_dropped : signals->price_raised).emit();
}

// ---- Small helpers

void DayPlay::read_run() {
  if (seams.read_run) seams.read_run();
}

void DayPlay::sound(std::string_view name) {
  if (seams.play_sound) seams.play_sound(name);
}

void DayPlay::sound_db(std::string_view name, double db) {
  // Without the dB seam the name falls back to the plain sound seam and the level is dropped.
  if (seams.play_sound_db)
    seams.play_sound_db(name, db);
  else
    sound(name);
}

void DayPlay::animation(std::string_view name) {
  if (seams.play_animation) seams.play_animation(name);
}

void DayPlay::changed() {
  desk_changed.emit();
}

void DayPlay::disable_cards() {
  if (parts_.hand) parts_.hand->disable_all_skill();
}

void DayPlay::enable_cards() {
  if (parts_.hand) parts_.hand->enable_all_skill();
}

void DayPlay::refresh_position() {
  // The position is updated before the readouts, so whatever they read from it is already current.
  if (parts_.position) parts_.position->set_total_assets();
  if (seams.update_balance_readouts) seams.update_balance_readouts();
}

// Takes a pointer to a signal member, so one null check serves each event sent this way. It uses
// the day's signals, while card reactions go through card_signals(), which prefers the cards' own.
void DayPlay::emit(eng::Signal<> RunSignals::*member) {
  if (parts_.signals) (parts_.signals->*member).emit();
}

}  // namespace qm

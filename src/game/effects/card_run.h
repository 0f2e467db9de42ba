#pragma once
// CardRun is the run screen as the cards' functions see it: the traded stock they write
// candles into, the deck and the hand (through the run's CardHand), the run's signals,
// and the few fields of `main` that belong to playing cards: the last card pressed
// (`last_used_skill`), the run-wide card multiplier (`card_modif_mult`), the play history
// (`prev_played_cards`) and the action lock that discard effects hold while they run.
//
// The run screen holds one (`card_run` of MainScreen), points it at its hand and signals
// and fills the seams; an empty seam takes the default written beside it, a null signal
// is not emitted. Card functions reach it with card_run_of(mainscreen).

#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/catalogue/card_rules_run.h"
#include "game/core/seam_list.h"

namespace eng {
class Rng;
}

namespace qm {

class CardHand;
class MainScreen;
class MySkillButton;
class stock;
struct RunSignals;

class CardRun {
 public:
  // What `last_used_skill` holds from the start of a day until the first card is pressed.
  static constexpr int NO_SKILL_TODAY = 9999999;
  // What the run screen answers and does for the cards.
  struct Seams {
    std::function<stock*()> new_stock;      // the traded stock; none (no candle)
    std::function<double()> changeamount;   // the last candle's change in percent; 0
    std::function<int()> today_rework_day;  // 1
    std::function<double()> tokens;         // 0
    std::function<double()> current_price;  // 0
    // The action lock: true when the first holder takes it, false when the last lets go.
    // Switches TRADE, SKIP and the hand-mode buttons (hand back in normal mode) and
    // every pill slot's use; none.
    std::function<void(bool locked)> lock_controls;
    // Every pill slot can be neither used nor sold (`is_disabled`, action buttons hidden)
    // until the day's play ends, which frees them; none.
    std::function<void()> lock_pill_slots;
    // The pill slots: how many are held, how many there are, and a new pill into the
    // first empty one; 0, 2, none.
    std::function<int()> owned_pills;
    std::function<int()> max_pill;
    std::function<void(int pill_id)> add_new_pill;
    // The pill catalogue's draw pools; empty (no pill can be drawn).
    std::function<std::vector<int>()> norm_item_pool;
    std::function<std::vector<int>()> uncommon_pill_pool;
    // The card's bounce: animation and sound sized by `changeamount`, then
    // `price_dropped` or `price_raised`; default: the signal alone.
    std::function<void(MySkillButton&)> play_bounce;
    // The card's trigger counter, which announces every 3rd and 5th trigger; default:
    // the count and the announcements here.
    std::function<void(MySkillButton&, int)> set_has_triggered_for;
    // An animation of the card's player ("inactive_bounce"); none.
    std::function<void(MySkillButton&, std::string_view)> play_animation;
    // The run's card-buff readout after `card_modif_mult` changed; none.
    std::function<void()> refresh_buff_display;
    // The first buff (`card_modif_mult` from 1 to above 1): the buff box placed after the
    // hand's title, shown and bounced; none.
    std::function<void()> show_buff_box;
    // The token setter of the run screen (it keeps tokens at 0 or more); none.
    std::function<void(double value)> set_tokens;
    // The day's play, for cards that rewind the queue: the card now playing and the
    // steps still to play; none.
    std::function<void(MySkillButton& card)> set_current_queue_skill;
    std::function<void(int ticks)> set_queued_tick;
    // `ticks` more steps for the hand, for cards that replay part of it; none.
    std::function<void(int ticks)> add_queued_ticks;
    // The queue's combo marks drawn again after cards moved; none.
    std::function<void()> refresh_combos;
    // The day's position, for cards that trade while the hand plays: shares held
    // (negative when short), the day's gain in percent and the day's opening price;
    // 0, 0 and 0.
    std::function<double()> share_stack;
    std::function<double()> gain_percent;
    std::function<double()> opening_price;
    // `shares` more at the price now (negative: a bigger short), paid from the cash
    // whatever it holds; none.
    std::function<void(double shares)> add_to_position;
    // The position closed at the price now, with the sale's shake and sound; none.
    std::function<void()> exit_position;
    // The week's event: kept from firing during the candle now playing, and taken out
    // of its slot; none (no event).
    std::function<void()> suspend_weekly_event;
    std::function<void()> remove_weekly_event;
    // How many cards the player took at the shop's last card choice; 0.
    std::function<int()> cards_selected_prevday;
    // The shop's chance, in percent, of an uncommon or rare card; none.
    std::function<void(double percent)> set_rare_shop_chance;
    // The ids of every passive held (`all_passive_indexes`); none.
    std::function<std::vector<int>()> all_passive_indexes;
    // A passive into its slot, or one more copy of a passive held; none.
    std::function<void(int passive_id, bool temp_disabled)> add_new_passive_button;
    // Discard sweeps take turns: begin takes the action lock, waits while another card's
    // or pill's sweep runs and marks `holder` as the one discarding; end lets the lock go
    // and, for the one discarding, clears the mark and announces `discarding_finished`.
    // Default: the action lock alone.
    std::function<eng::Task(const void* holder)> begin_discarding;
    std::function<void(const void* holder)> end_discarding;
    // The token cost of the next move, discard or merge of a queued card; 0.
    std::function<int()> hand_modify_cost;
    // The hand into its discard mode; none.
    std::function<void()> set_hand_mode_remove;
    // MOVE and DISCARD made free again: their price 0 and one free modification; none.
    std::function<void()> reset_hand_modify_cost;
    // The pill of the `nth` slot holding one (0 first, in row order) deleted: the slot
    // locked and emptied with its deletion sound until the day's play ends; none.
    std::function<void(int nth)> wipe_held_pill;
    // The run's cash raised by `amount` (lowered when negative), with its readout; none.
    std::function<void(double amount)> add_cash;
    // Every pill slot emptied (its pill gone, its deletion sound) and left locked until
    // the day's play ends, then one more empty slot at the front of the row; none.
    std::function<void()> wipe_pills;
    // A sound by its name ("cash_perk_sfx", "deleted_audio", "generic_button_audio"); none.
    std::function<void(std::string_view name)> play_sound;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"new_stock", &Seams::new_stock},
                     NamedSeam{"changeamount", &Seams::changeamount},
                     NamedSeam{"today_rework_day", &Seams::today_rework_day},
                     NamedSeam{"tokens", &Seams::tokens},
                     NamedSeam{"current_price", &Seams::current_price},
                     NamedSeam{"lock_controls", &Seams::lock_controls},
                     NamedSeam{"lock_pill_slots", &Seams::lock_pill_slots},
                     NamedSeam{"owned_pills", &Seams::owned_pills},
                     NamedSeam{"max_pill", &Seams::max_pill},
                     NamedSeam{"add_new_pill", &Seams::add_new_pill},
                     NamedSeam{"norm_item_pool", &Seams::norm_item_pool},
                     NamedSeam{"uncommon_pill_pool", &Seams::uncommon_pill_pool},
                     NamedSeam{"play_bounce", &Seams::play_bounce},
                     NamedSeam{"set_has_triggered_for", &Seams::set_has_triggered_for},
                     NamedSeam{"play_animation", &Seams::play_animation},
                     NamedSeam{"refresh_buff_display", &Seams::refresh_buff_display},
                     NamedSeam{"show_buff_box", &Seams::show_buff_box},
                     NamedSeam{"set_tokens", &Seams::set_tokens},
                     NamedSeam{"set_current_queue_skill", &Seams::set_current_queue_skill},
                     NamedSeam{"set_queued_tick", &Seams::set_queued_tick},
                     NamedSeam{"add_queued_ticks", &Seams::add_queued_ticks},
                     NamedSeam{"refresh_combos", &Seams::refresh_combos},
                     NamedSeam{"share_stack", &Seams::share_stack},
                     NamedSeam{"gain_percent", &Seams::gain_percent},
                     NamedSeam{"opening_price", &Seams::opening_price},
                     NamedSeam{"add_to_position", &Seams::add_to_position},
                     NamedSeam{"exit_position", &Seams::exit_position},
                     NamedSeam{"suspend_weekly_event", &Seams::suspend_weekly_event},
                     NamedSeam{"remove_weekly_event", &Seams::remove_weekly_event},
                     NamedSeam{"cards_selected_prevday", &Seams::cards_selected_prevday},
                     NamedSeam{"set_rare_shop_chance", &Seams::set_rare_shop_chance},
                     NamedSeam{"all_passive_indexes", &Seams::all_passive_indexes},
                     NamedSeam{"add_new_passive_button", &Seams::add_new_passive_button},
                     NamedSeam{"begin_discarding", &Seams::begin_discarding},
                     NamedSeam{"end_discarding", &Seams::end_discarding},
                     NamedSeam{"hand_modify_cost", &Seams::hand_modify_cost},
                     NamedSeam{"set_hand_mode_remove", &Seams::set_hand_mode_remove},
                     NamedSeam{"reset_hand_modify_cost", &Seams::reset_hand_modify_cost},
                     NamedSeam{"wipe_held_pill", &Seams::wipe_held_pill},
                     NamedSeam{"add_cash", &Seams::add_cash},
                     NamedSeam{"wipe_pills", &Seams::wipe_pills},
                     NamedSeam{"play_sound", &Seams::play_sound}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  CardRun() = default;
  ~CardRun();
  CardRun(const CardRun&) = delete;
  CardRun& operator=(const CardRun&) = delete;

  // Collaborators
  // The deck, the hand row, new deck keys and the run's random numbers.
  void set_hand(CardHand* hand);
  CardHand* hand() const { return hand_; }
  RunSignals* signals = nullptr;
  Seams seams;
  // The hand's random numbers; the game's when there is no hand.
  eng::Rng& random() const;

  // Readers of the seams, with their defaults
  stock* new_stock() const;
  double changeamount() const;
  int today_rework_day() const;
  double tokens() const;
  double current_price() const;
  double share_stack() const;
  double gain_percent() const;
  double opening_price() const;
  int owned_pills() const;
  int max_pill() const;
  int cards_selected_prevday() const;
  std::vector<int> all_passive_indexes() const;
  int hand_modify_cost() const;
  void play_sound(std::string_view name) const;

  // The run's tokens through the run screen's setter, never below 0.
  void set_tokens(double value) const;
  void add_tokens(double amount) const { set_tokens(tokens() + amount); }

  // The last card pressed. Setting it announces `new_skill_used` for another card and
  // `consecutive_skill_used` for the same one again (a retrigger included).
  int last_used_skill() const { return last_used_skill_; }
  void set_last_used_skill(int card_id);
  // The start of a day: no card pressed yet, and nothing announced.
  void start_day_last_used_skill() { last_used_skill_ = NO_SKILL_TODAY; }

  // The run-wide multiplier of card price moves, 1 at the start of a run and kept to
  // steps of 0.01. A change sets up every queued card again, so their multipliers,
  // texts and next moves follow at once. The sum is kept as it is (passives add their
  // share and take it back), but the cards are set up with at least MIN_CARD_MODIF_MULT:
  // debuffs piled up past 0 would otherwise stop or reverse every card.
  static constexpr double MIN_CARD_MODIF_MULT = 0.1;
  double card_modif_mult() const { return card_modif_mult_; }
  double card_modif_mult_in_play() const;
  void set_card_modif_mult(double value);

  // The action lock, held by effects that pause while they discard cards. It counts its
  // holders: a sweep inside a sweep keeps the controls locked until the outer one ends.
  // `on_pill` (no pill can be used) is true while any holder has it.
  void lock_actions();
  void unlock_actions();
  int action_lock_count() const { return action_locks_; }
  bool on_pill() const { return on_pill_ != nullptr ? *on_pill_ : own_on_pill_; }
  void set_on_pill(bool value);
  // The run screen's own `on_pill` field (pills and the day's end write it too).
  void bind_on_pill(bool& on_pill) { on_pill_ = &on_pill; }

  // The queue as the catalogue's shared card rules read it, with the run's position
  // signals.
  CardRulesRun rules_view() const;

  // Alive as long as this CardRun: effects that outlive a pause check it first.
  std::weak_ptr<const void> life_token() const { return life_; }

  // The id of every card pressed this run, in order; saved with the run.
  std::vector<int> prev_played_cards;

 private:
  void emit(eng::Signal<>* signal) const;

  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  CardHand* hand_ = nullptr;
  std::weak_ptr<const void> hand_life_;
  int last_used_skill_ = NO_SKILL_TODAY;
  double card_modif_mult_ = 1;
  int action_locks_ = 0;
  bool own_on_pill_ = false;
  bool* on_pill_ = nullptr;
};

// The run screen's CardRun; null without a run screen (the collection, the shop preview).
CardRun* card_run_of(MainScreen* mainscreen);

}  // namespace qm

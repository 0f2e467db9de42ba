#pragma once
// DayPlay is the run screen's trading day: the start-day press that opens a day, the
// action buttons of the desk (TRADE, SHORT, SKIP, DISCARD, SELL), the day's position
// (opened by TRADE or SHORT, closed when the hand is spent), and the play of the queued
// hand card by card on the tick clock, with combos, retriggers and the turn events the
// passives listen to.
//
// The hand is the queue: the card slots of CardHand's row that hold a card, played left
// to right. A bar step of the clock writes the candle the current card prepared and then
// calls play_next_skill(), which resolves the card; play_next_skill2() gives it its next
// trigger, moves on, or ends the hand.
//
// DayPlay drives the turn components it is given (clock, calendar, market step, hand,
// position fields, signals) and keeps the fields of a day that belong to no one of them.
// The money (`balance`, `current_price`) and a few run flags are the run screen's own
// and bound with bind(); what the run screen shows (buttons, labels, animations, sounds)
// goes out through the seams and the desk state, so the day plays the same without a
// window. An empty seam does nothing or answers the default written beside it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/core/seam_list.h"

namespace qm {

class Calendar;
class CardSounds;
class ComboCard;
class CardHand;
class CardRun;
class MainScreen;
class MarketStep;
class MySkillButton;
class PositionFields;
struct RunSignals;
class TickClock;

class DayPlay : public eng::Node {
 public:
  static constexpr double BEAT_S = 0.533;
  static constexpr double LOWPASS_CLOSED_HZ = 2000;
  static constexpr double LOWPASS_OPEN_HZ = 20500;  // play starts one beat after the action
  static constexpr int NO_SKILL = 9999999;          // `last_used_skill` before the first card
  static constexpr int MARKED_SLOT_PASSIVE = 2058;
  static constexpr int NO_MARKED_SLOT = 9999;
  static constexpr int SHORT_CHARACTER_A = 2;  // characters that may always short
  static constexpr int SHORT_CHARACTER_B = 9;
  static constexpr int NO_TARGET_WARNING_CHARACTER = 9;
  static constexpr double BEARISH_RATIO = 0.7;
  static constexpr double BULLISH_RATIO = 0.3;
  static constexpr int CLEAR_ONLY_CARD = 121;  // its hook does not count the trigger
  static constexpr int BASE_REMAINING_DISCARDS = 3;
  static constexpr int BASE_REMAINING_SELLS = 2;
  static constexpr int BASE_MAX_CARD_COUNT = 99999;
  static constexpr int BASE_TRADE_REWARD = 0;
  static constexpr int BASE_SHORT_REWARD = -5;
  static constexpr int BASE_SKIP_REWARD = 10;
  static constexpr const char* RED = "RED";
  static constexpr const char* GREEN = "GREEN";

  // The turn components of the same run screen (any may be null in a test that does
  // without; what needs a missing one does nothing).
  struct Parts {
    TickClock* clock = nullptr;
    Calendar* calendar = nullptr;
    MarketStep* market = nullptr;
    CardHand* hand = nullptr;
    PositionFields* position = nullptr;
    RunSignals* signals = nullptr;
    CardRun* cards = nullptr;  // what the cards' functions act on
  };

  // One action button as the desk shows it.
  struct ButtonState {
    bool enabled = true;
    bool greyed = false;
    bool highlighted = false;  // a confirmation waits for the second press
    bool visible = true;
  };
  // The desk below the hand.
  struct Desk {
    ButtonState trade, short_button{true, false, false, false}, skip, discard, sell, start_day,
        home;
    bool start_day_container_visible = true;
    bool button_controls_visible = false;
    // The day's end put TRADE, SHORT and SKIP away until the shop closes: a redraw of the
    // desk meanwhile leaves them hidden.
    bool trade_buttons_away = false;
    bool pile_buttons_enabled = true;  // the deck viewer's three piles
    bool mode_buttons_enabled = true;  // move, remove, merge
    double hand_frame_alpha = 1.0;     // MyCardsFrame
    double trade_hold_progress = 0.0;  // TRADE's hold-to-act fill, 0 to 1
    std::string confirmation;          // the tooltip of a pending confirmation
  };

  struct Seams {
    // The run's stock: false when none can be selected (the start-day press does nothing).
    std::function<bool()> ensure_selected_stock;
    std::function<void()> save;
    std::function<void()> allow_saving;  // the run's `can_save` on
    std::function<void(std::string_view)> play_sound;                // by node name
    std::function<void(std::string_view, double db)> play_sound_db;  // none: play_sound
    std::function<void(std::string_view)> play_animation;            // the screen's players
    // A card's own animation player ("bounce", "big_bounce", "megaBounce"); the card's
    // running animations stop first.
    std::function<void(MySkillButton&, std::string_view)> play_card_animation;
    // The buff box placed after the hand's title and bounced, once it shows; none.
    std::function<void()> place_buff_box;
    // The day cycle around the day (the shop, the history reveal, the chart line, the
    // end-of-day clean-up that opens the report); none.
    std::function<void()> load_day_end_shop;
    std::function<void()> reveal_start_history;  // add_bar(29, true) of the selected stock
    std::function<void()> new_day_line;
    std::function<void()> reroll_hand;  // _on_reroll_hand
    std::function<void()> free_shop;    // frees the shop if one is open, ending its visit
    // The deck viewer: open, and closing it with its temporary chart.
    std::function<bool()> deck_viewer_open;  // false
    std::function<void()> close_deck_viewer;
    // Passives held: the stack and copy count of each copy of an id (the marked slot).
    struct PassiveSlot {
      double stack = 0;
      int perk_count = 1;
    };
    std::function<std::vector<PassiveSlot>(int id)> passives_with_id;  // none
    // Whether each card's condition holds where it stands, all judged on one look at the
    // run as it stands now; none hold.
    std::function<std::vector<bool>(const std::vector<MySkillButton*>&)> conditions_met;
    // The run screen's value readouts after the balance changed; none.
    std::function<void()> update_balance_readouts;
    // The passive queue: whether a passive has reserved a step (its last step calls
    // play_next_skill2), and emptying it; false, none (nothing is ever reserved).
    std::function<bool()> passive_steps_pending;
    std::function<void()> clear_passive_queue;
    // The per-day reset of every passive button; none.
    std::function<void()> reset_passive_buttons;
    // The per-day reset of the run screen's hand modes (their cost back to its base,
    // the day's discard count, character 10's free modification); none.
    std::function<void()> reset_hand_modes;
    // The tutorial: moving to a step (the run screen's step setter), its text box and
    // its Next button; none.
    std::function<void(double step)> set_tuto_step;
    std::function<void(bool shown)> show_tutorial_text;
    std::function<void()> show_tutorial_next;
    // The music's twelve players, by dB; none.
    std::function<void(double db)> set_music_db;
    // The hand back in its normal mode (no move, discard or third mode); none.
    std::function<void()> hand_mode_norm;
    // The tutorial's highlights cleared; none.
    std::function<void()> clear_tutorial_highlights;
    // The tutorial lets go of the screen: its highlights released, its panel hidden and
    // the gamepad focus back on the run screen; none.
    std::function<void()> release_tutorial;
    // Copies the run's settings and choices the day reads (the fields under "Read from
    // the run") as they are now. Every way into the day asks first: the buttons, the
    // day cycle and the tutorial, and each step of the hand's end; none.
    std::function<void()> read_run;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"ensure_selected_stock", &Seams::ensure_selected_stock},
                     NamedSeam{"save", &Seams::save},
                     NamedSeam{"allow_saving", &Seams::allow_saving},
                     NamedSeam{"play_sound", &Seams::play_sound},
                     NamedSeam{"play_sound_db", &Seams::play_sound_db},
                     NamedSeam{"play_animation", &Seams::play_animation},
                     NamedSeam{"play_card_animation", &Seams::play_card_animation},
                     NamedSeam{"place_buff_box", &Seams::place_buff_box},
                     NamedSeam{"load_day_end_shop", &Seams::load_day_end_shop},
                     NamedSeam{"reveal_start_history", &Seams::reveal_start_history},
                     NamedSeam{"new_day_line", &Seams::new_day_line},
                     NamedSeam{"reroll_hand", &Seams::reroll_hand},
                     NamedSeam{"free_shop", &Seams::free_shop},
                     NamedSeam{"deck_viewer_open", &Seams::deck_viewer_open},
                     NamedSeam{"close_deck_viewer", &Seams::close_deck_viewer},
                     NamedSeam{"passives_with_id", &Seams::passives_with_id},
                     NamedSeam{"conditions_met", &Seams::conditions_met},
                     NamedSeam{"update_balance_readouts", &Seams::update_balance_readouts},
                     NamedSeam{"passive_steps_pending", &Seams::passive_steps_pending},
                     NamedSeam{"clear_passive_queue", &Seams::clear_passive_queue},
                     NamedSeam{"reset_passive_buttons", &Seams::reset_passive_buttons},
                     NamedSeam{"reset_hand_modes", &Seams::reset_hand_modes},
                     NamedSeam{"set_tuto_step", &Seams::set_tuto_step},
                     NamedSeam{"show_tutorial_text", &Seams::show_tutorial_text},
                     NamedSeam{"show_tutorial_next", &Seams::show_tutorial_next},
                     NamedSeam{"set_music_db", &Seams::set_music_db},
                     NamedSeam{"hand_mode_norm", &Seams::hand_mode_norm},
                     NamedSeam{"clear_tutorial_highlights", &Seams::clear_tutorial_highlights},
                     NamedSeam{"release_tutorial", &Seams::release_tutorial},
                     NamedSeam{"read_run", &Seams::read_run}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit DayPlay(std::string name = "DayPlay");
  ~DayPlay() override;

  void set_parts(Parts parts);
  const Parts& parts() const { return parts_; }
  // The sounds and gain glows of the cards' bounces: the run screen's, or the day's own
  // while it has none.
  void set_card_sounds(CardSounds* sounds) { sounds_ = sounds; }
  CardSounds& card_sounds() const;
  // The run screen's own fields, used instead of the ones kept here.
  void bind(double& balance, double& current_price, bool& shop_loaded);
  // The run screen's own desk state and card-play fields are read through the readers.
  MainScreen* mainscreen = nullptr;  // handed to the card functions

  Seams seams;
  Desk desk;
  eng::Signal<> desk_changed;                 // the view mirrors the desk
  // The labels' texts changed with nothing else of the desk (the queue limit): the view
  // writes the labels only, so a lock on the desk's buttons stays as it is.
  eng::Signal<> labels_changed;
  eng::Signal<const std::string&> log_shown;  // a new log line
  eng::Signal<> day_finished;                 // the turn has ended, before the clean-up

  // ---- The day's start
  void _on_start_day_button_pressed();
  void on_day_start();

  // ---- Trade actions
  // TRADE, SHORT, SKIP, DISCARD and SELL: each does nothing while its button is off.
  void _on_buy_queued_button_pressed();
  void _on_short_queued_button_pressed();
  void _on_skip_round_button_pressed();
  void _on_discard_queued_button_pressed();
  void _on_sell_queued_button_pressed();
  // A click elsewhere or lost focus ends a pending confirmation.
  void cancel_confirmation();
  // A left or right click anywhere: a pending confirmation ends unless the pointer is
  // over its own button (whose press then goes through).
  void click_anywhere();
  // A trade button lost the gamepad focus: its pending confirmation ends, and for TRADE
  // the share preview as on leaving it.
  void _on_buy_queued_button_focus_exited();
  void _on_short_queued_button_focus_exited();
  void _on_skip_round_button_focus_exited();
  void _on_buy_queued_button_mouse_entered();
  void _on_buy_queued_button_mouse_exited();
  void _on_short_queued_button_mouse_entered() { mouse_in_short_button = true; }
  void _on_short_queued_button_mouse_exited() { mouse_in_short_button = false; }
  void _on_skip_round_button_mouse_entered() { mouse_in_skip_button = true; }
  void _on_skip_round_button_mouse_exited() { mouse_in_skip_button = false; }
  // The help tooltip on ShortsTooltip (its text while shown, else empty).
  void _on_shorts_tooltip_mouse_entered();
  void _on_shorts_tooltip_mouse_exited() { shorts_tooltip_text.clear(); }
  // The queue-count label when a card slot enters or leaves the queue.
  void _on_queued_skills_child_entered_tree();
  void _on_queued_skills_child_exiting_tree();

  // ---- Day position and the end of the hand
  eng::Task immediate_buy_trigger(bool temp_shorting_now = false);
  void end_of_hand();
  eng::Task sell_trigger();
  eng::Task end_skill_play();
  void end_full_turn();
  void reset_all_flags();
  void play_short_transition();  // "trade_short_anim", then the switch
  void short_sell_transition();
  void is_playing_thehand();
  // Cards that trade while the hand plays: `shares` more at the price now (negative: a
  // bigger short), paid from the cash whatever it holds; and the position closed at the
  // price now, with the sale's shake and sound (nothing when none is held).
  void add_to_position(double shares);
  void exit_position();
  // The play log's line for a sale at `gain` per cent.
  std::string sale_line(double gain) const;

  // ---- Queue play
  void play_queued_cards();
  void play_next_skill(bool not_skill = false);
  void play_next_skill2();
  // The desk with nothing to act on (before a day is under way, behind an end screen):
  // TRADE, SHORT and SKIP greyed, DISCARD and SELL off, until a day start opens them.
  void close_desk();
  static bool usable(const ButtonState& b);  // enabled and not greyed
  // A restored hand's desk: the day under way, TRADE, SHORT, SKIP and DISCARD usable in
  // the normal hand mode.
  void reopen_desk();
  // A restored night's shop: the day's trade has switched the hand modes off until the
  // next day starts.
  void lock_hand_modes();
  // A tick paid for a card the hand gained while it plays.
  void add_hand_tick();
  void event_pickers_setup();
  void show_combos_visually();
  void hide_combos_visualy();
  // Which cards of the queue `q` take part in a combo (none while a discard's gap closes);
  // sets the shines' speed for the game speed.
  std::vector<bool> combo_shines(const std::vector<MySkillButton*>& q);
  void format_new_log(const std::string& text);
  void boost_display_setup();

  // ---- Card play step (the card instance's side). Pressing goes through the cards'
  // press_card(); the cards' tail (after_trigger_tail) calls back play_bounce() and
  // set_has_triggered_for() through its seams.
  void _on_pressed_gen_chart(MySkillButton& card);
  // The card's reaction to its bar: its animation by the bar's move, the card sounds
  // (the tick, the drop sounds, the gain glows), then `price_dropped` or `price_raised`.
  void play_bounce(MySkillButton& card);
  // The trigger counter: every 3rd and 5th trigger is announced.
  void set_has_triggered_for(MySkillButton& card, int value);

  // ---- Setters with rules
  // The card multiplier is the cards' (CardRun); these read and change it.
  double card_modif_mult() const;
  void set_card_modif_mult(double value);
  // The buff box shown from now on, placed and bounced (the first buff).
  void show_buff_box();
  // The cards a combo needs before its last one: the sum of every change passives made,
  // kept as it is so that each can take its own share back, and used at 1 or more.
  int min_cards_for_combo() const { return min_cards_for_combo_ < 1 ? 1 : min_cards_for_combo_; }
  int min_cards_for_combo_sum() const { return min_cards_for_combo_; }
  void set_min_cards_for_combo(int value) { min_cards_for_combo_ = value; }
  void add_min_cards_for_combo(int by) { min_cards_for_combo_ += by; }
  int trade_reward() const { return trade_reward_; }
  void set_trade_reward(int value);
  int short_reward() const { return short_reward_; }
  void set_short_reward(int value);
  int skip_reward() const { return skip_reward_; }
  void set_skip_reward(int value);
  int max_card_count() const { return max_card_count_; }
  void set_max_card_count(int value);
  int short_sell_is() const { return short_sell_is_; }
  void set_short_sell_is(int value);
  double opening_price() const { return opening_price_; }
  void set_opening_price(double value);

  // Readers
  double balance() const { return *balance_; }
  double current_price() const { return *current_price_; }
  bool shop_loaded() const { return *shop_loaded_; }
  // The card slots of the queue that hold a card, in play order.
  std::vector<MySkillButton*> queue() const;
  int queue_count() const;
  int red_count() const;
  int skill_slot() const;
  // While a hand is played: the card being played, or one standing after it.
  bool still_to_play(const MySkillButton& card) const;
  // The texts of the labels written here.
  struct Labels {
    std::string TradeRewardText, ShortRewardText, SkipRewardText;
    std::string ActiveModuleCount;
    std::string TotalValueTitle, CashTitle, DealButtonText, TickText;
    std::string BoostDisplay;
    bool boost_display_visible = false;
    bool shorts_tooltip_visible = false;
  };
  const Labels& labels() const { return labels_; }

  // ---- Fields of the run (stored with the run where the save says so)
  MySkillButton* current_queue_skill = nullptr;
  // The cards of the last combo found: the earlier ones from nearest to farthest, then
  // the card that completed it.
  std::vector<MySkillButton*> combo_cards;
  int remaining_discards = BASE_REMAINING_DISCARDS;
  int remaining_sells = BASE_REMAINING_SELLS;
  int base_remaining_discards = BASE_REMAINING_DISCARDS;
  int base_remaining_sells = BASE_REMAINING_SELLS;
  int base_max_card_count = BASE_MAX_CARD_COUNT;
  double negative_buy_limit = 0;
  double short_sell_lev = 0;
  bool short_transition_queued = false;
  int sell_enabled = 1;
  double buy_price = 100;
  double bought_amount = 0;
  double day_start_cash = 1000;
  double week_start_price = 100;
  bool phase_is_buy = true;
  bool is_ending_skills = false;
  double card_modif_temp = 0;
  int marked_slot_2058 = NO_MARKED_SLOT;
  int pickers_enabled = 0;
  std::string prev_log;
  int card_sfx_level = 1;
  // Day cycle
  bool game_just_started = true;
  bool start_pool = true;
  int alt_start_current_step = 0;
  std::vector<std::string>* type_pool = nullptr;  // the run's; "7" joins after the first shop
  double phase_start_value = 0;
  // Read from the run (the run screen copies them in)
  bool confirm_action = true;
  bool enable_flash = true;
  int portrait_id = 0;
  bool cus_short_sell = false;
  double week_due_debt = 1400;
  bool tutorial_enabled = false;
  double tuto_current_step = 0;
  double next_perk_cd = 5;
  bool mouse_in_buy_button = false;
  bool mouse_in_short_button = false;
  bool mouse_in_skip_button = false;
  std::string shorts_tooltip_text;
  std::string share_preview;  // the share readout while TRADE is hovered

 protected:
  void _input(eng::InputEvent& event) override;

 private:
  // Trade helpers
  void lock_desk();
  void take_baseline();
  bool confirm(ButtonState& button, const std::string& text);
  void grey(ButtonState& b, bool enabled);
  eng::Task start_hand_after(bool wait_for_buy_end);
  eng::Task discard_hand();
  eng::Task start_day_task();
  bool tutorial_at(double step) const;
  void tutorial_step(double step);
  eng::Task tutorial_buy_one_by_one();
  eng::Task after_hand_task(double delay, bool sell);
  // Queue-play helpers
  bool combo_check(MySkillButton& x, int i, const std::vector<MySkillButton*>& q);
  void turn_events(MySkillButton& x, const std::vector<MySkillButton*>& q);
  void play(MySkillButton& card);
  int index_of(const MySkillButton* card, const std::vector<MySkillButton*>& q) const;
  // Whether the current card has left the queue since it was pressed (discarded: its
  // slot emptied, or refilled with another card at another place).
  bool current_has_left(const std::vector<MySkillButton*>& q) const;
  // Makes `card` current and remembers where it stands and which entry it is.
  void set_current(MySkillButton* card);
  bool is_active(const MySkillButton& card) const;
  int cost_of(const MySkillButton& card) const;
  // Small helpers
  void read_run();
  void sound(std::string_view name);
  void sound_db(std::string_view name, double db);
  void animation(std::string_view name);
  void changed();
  void disable_cards();
  void enable_cards();
  void refresh_position();
  // The sale's shake and sound for the day's gain.
  void sale_flourish(double gain);
  void write_count_label(int count);
  static std::string reward_text(int value);
  void emit(eng::Signal<> RunSignals::*member);
  RunSignals* card_signals() const;

  Parts parts_;
  std::unique_ptr<CardSounds> own_sounds_;
  CardSounds* sounds_ = nullptr;
  std::vector<std::unique_ptr<ComboCard>> combo_holders_;  // what the clock's combo step reads
  Labels labels_;
  double own_balance_ = 1000;
  double own_current_price_ = 100;
  bool own_shop_loaded_ = false;
  double* balance_ = &own_balance_;
  double* current_price_ = &own_current_price_;
  bool* shop_loaded_ = &own_shop_loaded_;
  int min_cards_for_combo_ = 4;
  int trade_reward_ = BASE_TRADE_REWARD;
  int short_reward_ = BASE_SHORT_REWARD;
  int skip_reward_ = BASE_SKIP_REWARD;
  int max_card_count_ = BASE_MAX_CARD_COUNT;
  int short_sell_is_ = 0;
  double opening_price_ = 100;
  bool desk_shorting_ = false;
  // Where the current card stood and which deck entry it was when it was pressed.
  int pressed_index_ = -1;
  std::string pressed_key_;
  // Of the clock's queued ticks, those the hand itself paid for and has not played yet
  // (its cards' costs, its combos and retriggers, a slot it grew). Bars others queued
  // (a pill's, say) are the rest, and outlast the hand.
  int hand_ticks_ = 0;
  // The deck keys of the cards the marked slot has served today.
  std::vector<std::string> marked_slot_served_;
  std::weak_ptr<const void> clock_life_;
};

}  // namespace qm

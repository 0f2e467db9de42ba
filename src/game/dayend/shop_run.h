#pragma once
// ShopRun is what the day-end shop reads and writes of the run: the calendar and the
// character, the card-choice count and the deck it adds to, the chances and prices it
// opens with, and the run screen's start-day button, save and signals. The run screen
// answers it from its own fields (MainShopRun); tests answer it from plain values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/passives/event_rules_run.h"

namespace eng {
class Control;
class Rng;
}

namespace qm {

class CardHand;
class ItemDic;
class MainScreen;
struct ShopDefaults;

class ShopRun {
 public:
  virtual ~ShopRun() = default;

  // Calendar and the run's identity
  virtual int today_rework_day() const = 0;
  virtual int today_rework_week() const = 0;
  virtual int difficulty() const = 0;
  virtual int portrait_id() const = 0;
  // SaveNum's `current_char`: the shop's character checks read it.
  virtual int current_char() const = 0;
  virtual bool cus_all_pool() const = 0;
  virtual bool cus_can_skip_card_sel() const = 0;
  // What the weekly event offer asks of the character and the run's card types.
  virtual EventRulesRun event_rules() const = 0;
  virtual bool has_passive(int passive_id) const = 0;
  virtual double tuto_current_step() const = 0;
  virtual void set_tuto_current_step(double step) = 0;
  // True while the run screen starts up or restores a run.
  virtual bool on_load() const = 0;

  // Tokens (never below 0) and the token counter's sideways shake when they fall short
  virtual double tokens() const = 0;
  virtual void set_tokens(double value) = 0;
  virtual void shake_tokens() = 0;

  // The card choice and the deck it adds to (the deck dictionaries, the one allocator
  // of deck keys and the tutorial's deck keys are the hand's)
  virtual int add_count() const = 0;
  virtual void set_cards_selected_prevday(int count) = 0;
  virtual CardHand& card_hand() = 0;
  virtual ItemDic& catalogue() = 0;

  // Chances and prices the shop opens with
  virtual double rare_shop_chance() const = 0;
  virtual double shop_price_mult() const = 0;
  virtual int start_reroll_cost() const = 0;
  virtual int rare_reroll_cost() const = 0;
  virtual std::int64_t remaining_rare_reroll() const = 0;
  // The card types the run can still add (`type_pool`).
  virtual std::vector<std::string> type_pool() const = 0;
  // The run's card types (`id_pool`, read through `event_rules`): one more type, or one
  // type fewer; either refills the shop's card pools.
  virtual void add_card_type(int type) = 0;
  virtual void remove_card_type(int type) = 0;

  // The real shop: the run's prices and chances (`perk_buy_cost`, `pill_buy_cost`,
  // `temp_additional_perk_cost`, `cursed_shop_chance`, the pack's copy counts and the
  // removal and upgrade costs), the settings it asks, and the offer filters of
  // passives and pills for this run
  virtual ShopDefaults& shop_defaults() = 0;
  virtual bool confirm_action() const = 0;
  virtual bool tutorial_enabled() const = 0;
  virtual bool can_spawn_passive(const std::string& passive_id) = 0;
  virtual bool can_spawn_pill(int pill_id) = 0;
  // The pill row: pills held, its slots, and one more pill (the caller checks a slot is
  // free); one more copy of a passive (`add_new_passive_button`).
  virtual int held_pill_count() const = 0;
  virtual int max_pill() const = 0;
  virtual void add_new_pill(int pill_id) = 0;
  virtual void add_new_passive_button(int passive_id) = 0;
  virtual void emit_perk_selected() = 0;
  virtual void emit_buy_perk_button_pressed() = 0;
  // The run screen's `shop_trigger_off` animation (its quiet form without flashes).
  virtual void play_shop_trigger_off() = 0;
  // The deck viewer for the real shop's target card: opened in its card-selection
  // mode, or closed when it is open; a card chosen there goes to the shop's
  // `select_target_card`.
  virtual void toggle_card_selection() = 0;

  // The run screen
  virtual void set_can_save(bool can_save) = 0;
  // The start-day button with its shine: enabled, or greyed and disabled.
  virtual void set_start_day_enabled(bool enabled) = 0;
  // Whether the start-day and next buttons are shown and enabled.
  virtual bool start_day_available() const = 0;
  // The start-day button itself, for the focus to reach from the shop; none: null.
  virtual eng::Control* start_day_control() const { return nullptr; }
  virtual bool next_button_available() const = 0;
  virtual void save() = 0;
  // The shop is done before the first trading day: the run screen closes it and waits
  // for the day's start (`on_day_start`).
  virtual void on_day_start() = 0;
  virtual void emit_shop_rerolled() = 0;
  // One chosen marked card (the character whose offers carry marks counts them).
  virtual void emit_marked_card_sel() = 0;
  virtual void play_skill_sel_audio() = 0;
  // A one-shot sound of the shop by name.
  virtual void play_sound(std::string_view name) = 0;
  // The run screen's status line, which stays on show under the shop.
  virtual void set_log(const std::string& text) = 0;
  // The run screen's new-phase flash (its new-day animation).
  virtual void play_new_phase_animation() = 0;
  // The run screen the card texts are written for (none in tests: the texts then take
  // their base form); it also says whether tooltips are shown larger.
  virtual MainScreen* run_screen() = 0;
  virtual bool bigger_tooltips() const = 0;
  // In controller mode the glyph of the pad's X button (the shop's first-choice
  // shortcut), as text; empty otherwise.
  virtual std::string pad_glyph() const = 0;
  virtual eng::Rng& random() = 0;
};

}  // namespace qm

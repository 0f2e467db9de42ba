/*
 * Stands in for a run so that shop code can be tested without a run screen. Each question the shop
 * asks is answered from a public field that a test sets beforehand, and most of what the shop does
 * is kept as a last value, a counter or a list to check afterwards. Some fields work both ways:
 * tokens_held and start_day_enabled are written by the shop and read back by it. The card pools
 * are the exception to this isolation, since they live in the one ItemDic instance and outlast the
 * object.
 */
#pragma once
// A run for the day-end shop tests: plain values for everything the shop reads, a hand
// of its own holding the deck, and counters for what the shop asks of the run screen.

#include <functional>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/random.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/shop_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/shop_defaults.h"

namespace qm {

class FakeShopRun : public ShopRun {
 public:
  int today_rework_day() const override { return day; }
  // Weeks have five days and count from 1: day 5 gives 9 / 5 = 1 and day 6 gives 10 / 5 = 2.
  int today_rework_week() const override { return (day + 4) / 5; }
  int difficulty() const override { return difficulty_value; }
  int portrait_id() const override { return character; }
  int current_char() const override { return character; }
  bool cus_all_pool() const override { return all_pool; }
  bool cus_can_skip_card_sel() const override { return can_skip_card_sel; }
  EventRulesRun event_rules() const override {
    // Filled by position, so the order here has to follow EventRulesRun.
    return {character, short_sell, can_skip_card_sel, id_pool};
  }
  bool has_passive(int id) const override { return passives.count(id) > 0; }
  double tuto_current_step() const override { return tuto_step; }
  void set_tuto_current_step(double step) override { tuto_step = step; }
  bool on_load() const override { return loading; }

  double tokens() const override { return tokens_held; }
  // Never goes below zero: with 5 held, a caller that sets 5 - 7 = -2 leaves 0, so an overspend
  // does not show as a negative balance.
  void set_tokens(double value) override { tokens_held = value < 0 ? 0 : value; }
  void shake_tokens() override { ++token_shakes; }

  int add_count() const override { return add_count_value; }
  void set_cards_selected_prevday(int count) override { cards_selected_prevday = count; }
  CardHand& card_hand() override { return hand; }
  ItemDic& catalogue() override { return ItemDic::instance(); }

  double rare_shop_chance() const override { return rare_chance; }
  double shop_price_mult() const override { return price_mult; }
  int start_reroll_cost() const override { return start_reroll; }
  int rare_reroll_cost() const override { return 5; }
  std::int64_t remaining_rare_reroll() const override { return rare_rerolls_left; }
  std::vector<std::string> type_pool() const override { return types; }
  // As the run screen does: the pools follow, and an added type is no longer on offer.
  void add_card_type(int type) override {
    // The list is changed before the rebuild, which would otherwise work from the old types. A
    // type already present is added a second time.
    id_pool.push_back(type);
    ItemDic::instance().rebuild_pool(id_pool, types);
    ++pool_rebuilds;
  }
  void remove_card_type(int type) override {
    // Removes each copy of the type. A type that is not in the list changes nothing there, yet the
    // pools are still rebuilt and counted.
    std::erase(id_pool, type);
    ItemDic::instance().rebuild_pool(id_pool, types);
    ++pool_rebuilds;
  }

  ShopDefaults& shop_defaults() override { return prices; }
  bool confirm_action() const override { return confirm; }
  bool tutorial_enabled() const override { return tutorial; }
  // Everything may spawn unless a test names it as refused. Passives are refused by their id as
  // text, pills by number.
  bool can_spawn_passive(const std::string& id) override { return refused_passives.count(id) == 0; }
  bool can_spawn_pill(int id) override { return refused_pills.count(id) == 0; }
  int held_pill_count() const override { return static_cast<int>(pills_held.size()); }
  int max_pill() const override { return pill_slots; }
  // The slots are not checked here, so buying past max_pill shows up as a list longer than
  // pill_slots.
  void add_new_pill(int id) override { pills_held.push_back(id); }
  void add_new_passive_button(int id) override {
    // The copy is recorded before the callback runs, so the callback already sees it. has_passive
    // reads the separate passives set, which a test or the callback must fill itself.
    passive_copies.push_back(id);
    // Calling an empty std::function throws, so tests that need no effect can leave it unset.
    if (passive_added) passive_added(id);
  }
  void emit_perk_selected() override { ++perk_selected; }
  void emit_buy_perk_button_pressed() override { ++buy_perk_pressed; }
  void play_shop_trigger_off() override { ++shop_trigger_offs; }
  void toggle_card_selection() override { ++card_selections; }

  void set_can_save(bool value) override { can_save = value; }
  void set_start_day_enabled(bool enabled) override { start_day_enabled = enabled; }
  bool start_day_available() const override { return start_day_enabled; }
  bool next_button_available() const override { return false; }
  void save() override { ++saves; }
  void on_day_start() override { ++day_starts; }
  void emit_shop_rerolled() override { ++shop_rerolled; }
  void emit_marked_card_sel() override { ++marked_card_sel; }
  void play_skill_sel_audio() override {}
  void play_sound(std::string_view name) override { sounds.emplace_back(name); }
  void set_log(const std::string& text) override { logs.push_back(text); }
  void play_new_phase_animation() override { ++new_phase_animations; }
  // There is no screen to hand out, so code run against this class must cope with null.
  MainScreen* run_screen() override { return nullptr; }
  bool bigger_tooltips() const override { return big_tooltips; }
  std::string pad_glyph() const override { return glyph; }
  eng::Rng& random() override { return rng; }

  // The run
  int day = 2;
  int difficulty_value = 0;
  int character = 1;
  bool all_pool = false;
  bool can_skip_card_sel = false;
  bool short_sell = false;
  std::vector<int> id_pool{0, 1, 2};  // the run's card types, as the fixture's pools
  std::set<int> passives;
  double tuto_step = 0;
  bool loading = false;
  double tokens_held = 5;
  int start_reroll = 2;
  // Too large for a 32-bit int, hence the 64-bit type.
  std::int64_t rare_rerolls_left = 100000000000000;
  bool big_tooltips = false;
  std::string glyph;
  int add_count_value = 1;
  std::function<void(int)> passive_added;  // what the passive's own function would do
  double rare_chance = 15;
  double price_mult = 1.0;
  std::vector<std::string> types{"3", "4"};
  ShopDefaults prices;
  bool confirm = false;
  bool tutorial = false;
  std::set<std::string> refused_passives;
  std::set<int> refused_pills;
  int pill_slots = 2;
  CardHand hand;
  eng::Rng rng{11};

  // What the shop did to it
  int cards_selected_prevday = -1;
  bool can_save = false;
  // Starts out true, so a test can see the shop switch it off as well as on again.
  bool start_day_enabled = true;
  int saves = 0;
  int day_starts = 0;
  int pool_rebuilds = 0;
  int shop_rerolled = 0;
  int marked_card_sel = 0;
  int token_shakes = 0;
  int new_phase_animations = 0;
  std::vector<std::string> sounds;
  std::vector<std::string> logs;  // the status lines written
  std::vector<int> pills_held;
  std::vector<int> passive_copies;  // one entry per copy added
  int perk_selected = 0;
  int buy_perk_pressed = 0;
  int shop_trigger_offs = 0;
  int card_selections = 0;
};

}  // namespace qm

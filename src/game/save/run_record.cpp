/*
 * Builds a saved-run record from a live run screen, one group of values at a time, and compares
 * two such records. `fill` drives the copy: it writes the plain values itself and hands stocks,
 * day, hand, prices, position and shop to the `copy_` helpers, skipping a part the screen does not
 * have. `RunRecord::of` copies the decks, while `Lent` swaps them into the record and back out in
 * its destructor, so the screen's decks are not its own in between. `changed_keys` turns two
 * records into JSON and lists the keys that differ.
 */
#include "game/save/run_record.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>

#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/shop_offer_keys.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/passives/my_passive_button.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using Int = SaveLoader::Int;

// An offer id as the file keeps it: the shop holds them as texts; none is 0.
Int offer_id(const std::string& text) {
  Int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The number must run to the last character: "42" gives 42, while "42x", an empty text or a
  // number too large for Int gives 0, the same as no offer.
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

// Copies the stock alone, without looking at its chart. `stock_day` is therefore the stock's own
// day here, and `copy_stocks` replaces it when the stock has a chart.
SaveLoader::StockEntry stock_entry(const stock& s) {
  SaveLoader::StockEntry e;
  e.stock_id = s.stock_id;
  e.rand_id = s.rand_id;
  e.stock_day = s.day;
  e.price_multiplier = s.price_multiplier;
  e.stock_name = s.full_name;
  e.symbol = s.symbol;
  e.stock_color = s.my_color;
  e.amount_bought = s.amount_bought;
  e.shares = s.shares;
  e.avg_cost = s.avg_cost;
  e.equity = s.equity;
  e.total_return = s.total_return;
  e.owned_dur = s.owned_dur;
  e.prev_close = s.prev_close;
  e.last_save_day_index = s.last_save_day_index;
  e.last_stock_data_dic_index = s.last_stock_data_dic_index;
  e.sector = s.my_sector;
  e.dividend = s.dividend();
  e.mytrait = s.mytrait();
  e.next_close = s.next_close;
  e.paststandardclose = s.paststandardclose;
  e.standardclose = s.standardclose;
  e.base_volatility = s.base_volatility;
  return e;
}

// Used for the character card and the hand's cards alike. The card's deck key is not part of the
// entry; `copy_decks_and_hand` stores it in a list of its own.
SaveLoader::CardButtonEntry card_button_entry(const MySkillButton& b) {
  SaveLoader::CardButtonEntry e;
  e.remaining_trigger_time = b.remaining_trigger_time;
  e.stack = b.stack;
  e.temp_stack = b.temp_stack;
  e.level = b.level;
  e.myindex = b.myindex;
  e.id.assign(b.id.begin(), b.id.end());
  e.last_trigger_day = b.last_trigger_day;
  e.is_locked = b.is_locked;
  e.already_drawn = b.already_drawn;
  return e;
}

SaveLoader::PassiveEntry passive_entry(const MyPassiveButton& b) {
  SaveLoader::PassiveEntry e;
  e.stack = b.stack;
  e.alt_stack = b.alt_stack;
  // The price is optional on the button but a plain number in the record, so an unset price is
  // saved as 0 and reads the same as a price of 0.
  e.sellprice = b.sellprice.value_or(0);
  e.perk_count = b.perk_count;
  return e;
}

// The open shop's offers and progress. The real shop's own flags (bought pills and
// passives, the passive choice, the card picked for removal or upgrade) join with it.
void copy_shop(const dayend_shop& shop, SaveLoader::ShopState& s) {
  s.already_upgraded = shop.already_upgraded();
  // Each table row ties one offer, found by kind and slot, to the record field that keeps it,
  // through member pointers. A row may name a number field, a text field or both, and a null
  // pointer skips that form.
  for (const ShopOfferKey& key : SHOP_OFFER_KEYS) {
    const std::string& offer = shop.offers.at(key.kind, key.slot);
    if (key.id) s.*key.id = offer_id(offer);
    if (key.text) s.*key.text = offer;
  }
  s.shop_perk_cursed = shop.perk_cursed();
  s.posi_birdcard = shop.posi_birdcard;
  s.nega_birdcard = shop.nega_birdcard;
  s.shopindexevent = offer_id(shop.indexevent);
  s.reroll_cost = shop.reroll_cost();
  s.realshop_reroll_cost = shop.realshop_reroll_cost();
  s.event_already_selected = shop.event_chosen();
  s.pool_already_sel = shop.pool_already_sel;
  // Pills are counted from 1 and the shop tells whether one can still be taken, so the answer is
  // turned round for the record.
  s.pill1_already_selected = !shop.pill_enabled(1);
  s.pill2_already_selected = !shop.pill_enabled(2);
  // The state of the perk is read from its button in the shop's view, counted from 0: `perks[0]`
  // is saved as perk 1. A disabled button is saved as already selected.
  s.perk1_already_selected = shop.view.real.perks[0].button->is_disabled();
  s.perk2_already_selected = shop.view.real.perks[1].button->is_disabled();
  const dayend_shop::TargetCard& target = shop.select_upgrade_card();
  s.select_upgrade_card_dictkey = target.mydictkey;
  s.select_upgrade_myindex = offer_id(target.myindex);
  s.card_already_upgraded = shop.card_edit_done();
}

// A null control counts as not shown, so the callers can ask about a panel without testing for it
// first.
bool shown(const eng::Control* control) {
  return control && control->is_visible();
}

// Which of the shop's two paths is open: the real shop (or the passive choice after a
// pack), else the card choice (or the report still up before it).
void copy_shop_path(const dayend_shop& shop, bool report_up, SaveLoader::ShopState& s) {
  // The real shop and the passive choice are tested first, so they win over a report that is still
  // up. At most one of the two path flags is set; with nothing on screen and no report, both keep
  // the record's starting values.
  if (shown(shop.view.real_shop) || shown(shop.view.passives_panel)) {
    s.shop_path_selected = true;
    s.passive_screen_open = shown(shop.view.passives_panel);
  } else if (shown(shop.view.shop_slots) || report_up) {
    s.card_path_selected = true;
  }
}

// Entries follow the order of `all_stocks`, so an entry's place in `stock_data` is the stock's
// place on the screen.
void copy_stocks(MainScreen& main, SaveLoader& r) {
  r.stock_data.clear();
  for (const stock* s : main.all_stocks()) {
    r.stock_data.push_back(stock_entry(*s));
    // The chart's settled day takes the place of the stock's own day. A stock without a chart
    // keeps the day `stock_entry` gave it.
    if (const StockChart* chart = main.chart_of(s)) r.stock_data.back().stock_day = chart->settled_day();
  }
  if (!main.all_stocks().empty()) {
    // The tooltip notes are read from the first stock's button only and saved once for the run,
    // not per stock. With no stocks, or no button on the first, none are added.
    if (const SelectStockButton* button = main.all_stocks().front()->my_connected_button) {
      for (const auto& [index, note] : button->stocktooltip_dic) {
        r.stocktooltip_dic[index] = {note.title, note.desc, note.duration};
      }
    }
  }
  if (const StockChart* chart = main.chart_of(main.selected_stock())) {
    // The day lines come from the selected stock's chart alone; without one the record's list
    // stays as it was.
    r.seperator_days.assign(chart->seperator_days.begin(), chart->seperator_days.end());
    // The day line the running reveal draws when it ends.
    const std::int64_t settled = chart->settled_day();
    // A save made during a reveal must already hold the line the reveal ends with. With lines at 5
    // and 10 and a settled day of 15, the record gets 5, 10, 15; a day already in the list is not
    // added twice.
    if (chart->is_revealing() &&
        std::find(r.seperator_days.begin(), r.seperator_days.end(), settled) == r.seperator_days.end())
      r.seperator_days.push_back(settled);
  }
}

// The full deck but the trashed cards, in the full deck's order. Built card by card: taking
// each trashed card out of a copy searched and shifted the whole deck for each.
SaveLoader::Json remaining_deck(const SaveLoader::Json& full, const SaveLoader::Json& trash) {
  using Json = SaveLoader::Json;
  // The quick path below needs two JSON objects, and asking a null value for its object form would
  // throw. A null discard pile has no items, so the full deck comes back unchanged.
  if (!full.is_object() || !trash.is_object()) {
    Json remaining = full;
    for (const auto& [key, entry] : trash.items()) remaining.erase(key);
    return remaining;
  }
  // The views point at the key texts inside `trash`, which must stay unchanged while the set is in
  // use.
  std::unordered_set<std::string_view> trashed;
  for (auto it = trash.begin(); it != trash.end(); ++it) trashed.insert(it.key());
  Json remaining = Json::object();
  auto& cards = remaining.get_ref<Json::object_t&>();
  // The full deck's size is an upper bound: with 50 cards and 12 of them trashed, room is made for
  // 50 and 38 are added, so the storage never moves during the loop. `Container` names the vector
  // under the ordered dictionary.
  cards.Container::reserve(full.size());
  // Keys of one dictionary are distinct: appended without the dictionary's search.
  for (const auto& [key, card] : full.get_ref<const Json::object_t&>())
    if (!trashed.contains(key)) cards.Container::emplace_back(key, card);
  return remaining;
}

// The run's decks the record holds as they are: copied, or lent (swapped in).
void take_decks(MainScreen& main, SaveLoader& r, bool lend) {
  // Swapping is its own reverse: the first call moves the run's decks into the record and leaves
  // the record's in the screen, and a second call with the same pair puts both back. Nothing may
  // rely on the screen's decks between the two calls.
  if (lend) {
    r.full_deck.swap(main.full_deck);
    r.current_trash_deck.swap(main.current_trash_deck);
    r.current_hand.swap(main.current_hand);
  } else {
    r.full_deck = main.full_deck;
    r.current_trash_deck = main.current_trash_deck;
    r.current_hand = main.current_hand;
  }
}

void copy_decks_and_hand(MainScreen& main, SaveLoader& r, bool lend) {
  // The hand's cards stay in the remaining deck, so a load draws them back by key.
  r.current_remaining_deck = remaining_deck(main.full_deck, main.current_trash_deck);
  // Has to follow the building of the remaining deck: when lending, the screen's decks are swapped
  // away here, and the draw pile would be worked out from the record's empty ones.
  take_decks(main, r, lend);
  r.prev_played_cards.assign(main.card_run.prev_played_cards.begin(),
                             main.card_run.prev_played_cards.end());
  r.character_skill_id = main.character_skill_id;

  const CardHand& hand = *main.card_hand;
  r.skill_slot = hand.skill_slot();
  // The hand's cards in the order they were drawn, after the character card.
  r.all_skill_indexes.clear();
  r.all_skill_dickeys.clear();
  r.active_skills_data.clear();
  for (std::size_t i = 0; i < hand.all_skill_buttons.size(); ++i) {
    const MySkillButton& button = *hand.all_skill_buttons[i];
    // Button 0 is the character card, which gets an entry in `active_skills_data` but no index or
    // key. With four buttons there are four entries and three keys, so the card of key j has its
    // entry at j + 1; `run_mending.cpp` relies on this shift when it drops a card.
    if (i > 0) {
      r.all_skill_indexes.push_back(button.myindex);
      r.all_skill_dickeys.push_back(button.mydictkey);
    }
    r.active_skills_data.push_back(card_button_entry(button));
  }
  // The character card has its entry even with an empty hand.
  if (r.active_skills_data.empty()) r.active_skills_data.emplace_back();
  r.base_skill_repeat_count = hand.base_skill_repeat_count;
  r.monkey_mult = hand.monkey_mult;
  r.monkey_add = hand.monkey_add;
}

// Reads through `day_play` without a test; `fill` calls it only when there is one.
void copy_day(MainScreen& main, SaveLoader& r) {
  const DayPlay& day = *main.day_play;
  r.alt_start_current_step = day.alt_start_current_step;
  r.phase_start_value = day.phase_start_value;
  r.game_just_started = day.game_just_started;
  r.start_pool = day.start_pool;
  r.bought_amount = day.bought_amount;
  r.base_remaining_sells = day.base_remaining_sells;
  r.base_remaining_discards = day.base_remaining_discards;
  r.remaining_sells = day.remaining_sells;
  r.remaining_discards = day.remaining_discards;
  r.phase_is_buy = day.phase_is_buy;
  r.base_max_card_count = day.base_max_card_count;
  r.max_card_count = day.max_card_count();
  r.card_modif_temp = day.card_modif_temp;
  r.marked_slot_2058 = day.marked_slot_2058;
  r.negative_buy_limit = day.negative_buy_limit;
  r.short_sell_is = day.short_sell_is();
  r.min_cards_for_combo = day.min_cards_for_combo_sum();  // the sum, so each passive can take its share back
  r.skip_reward = day.skip_reward();
  r.trade_reward = day.trade_reward();
  r.sell_enabled = day.sell_enabled;
  r.opening_price = day.opening_price();
  r.week_start_price = day.week_start_price;
}

// These are the run's lasting prices and chances, saved whether or not a shop is open. The reroll
// costs of an open shop's visit go into `r.shop` by way of `copy_shop`.
void copy_prices(MainScreen& main, SaveLoader& r) {
  const ShopDefaults& shop = main.shop_defaults;
  r.remaining_rare_reroll = shop.remaining_rare_reroll;
  r.rare_shop_chance = shop.rare_shop_chance;
  r.cursed_shop_chance = shop.cursed_shop_chance;
  r.card_removal_cost = shop.card_removal_cost;
  r.card_upgrade_cost = shop.card_upgrade_cost;
  r.perk_buy_cost = shop.perk_buy_cost;
  r.temp_additional_perk_cost = shop.temp_additional_perk_cost;
  r.base_perk_stack = shop.base_perk_stack;
  r.next_perk_stack = shop.next_perk_stack;
  r.pill_buy_cost = shop.pill_buy_cost();
  r.add_count = shop.add_count;
  r.start_reroll_cost = shop.start_reroll_cost;
  r.rare_reroll_cost = shop.rare_reroll_cost;
  r.prev_event_index.assign(shop.prev_event_index.begin(), shop.prev_event_index.end());
  r.base_hand_modify_cost = main.hand_modes.base_hand_modify_cost;
  r.hand_modify_cost = main.hand_modes.hand_modify_cost();
  r.free_hand_modif = main.hand_modes.free_hand_modif;
  r.rot_cost = main.hand_modes.rot_cost();
}

void copy_position(MainScreen& main, SaveLoader& r) {
  const PositionFields& p = main.position_fields;
  r.lev_stack = main.lev_stack;
  r.share_stack = main.share_stack;
  r.tokens = main.tokens;
  r.asset_modifier = p.asset_modifier;
  r.day_start_grand_total = p.day_start_grand_total;
  r.base_token_reward = p.base_token_reward;
  r.base_lev_stack = p.base_lev_stack;
  r.base_share_stack = p.base_share_stack;
  r.total_assets = p.total_assets();
  r.gain_percent = p.gain_percent();
  r.all_perk_indexes.assign(p.all_perk_indexes.begin(), p.all_perk_indexes.end());
  r.max_perk = p.max_perk;
  r.perk_cd = p.perk_cd;
  r.next_perk_cd = p.next_perk_cd;
  r.max_token_interest = main.max_token_interest;
  r.short_sell_lev = main.short_sell_lev;
  r.cards_selected_prevday = main.cards_selected_prevday;
  r.last_used_skill = main.card_run.last_used_skill();
  r.card_modif_mult = main.card_run.card_modif_mult();
  // Without a pill row the three pill fields keep the record's starting values.
  if (const PillRow* pills = main.pill_row) {
    r.all_pill_indexes.assign(pills->all_pill_indexes.begin(), pills->all_pill_indexes.end());
    r.max_pill = pills->max_pill();
    r.pill_sell_price = pills->pill_sell_price;
  }
}

void copy_life_layer(MainScreen& main, SaveLoader& r) {
  r.health = main.health;
  r.sanity = main.sanity;
  r.reputation = main.reputation;
  r.excitement = main.excitement;
  r.max_health = main.max_health;
  r.max_sanity = main.max_sanity;
  r.max_reputation = main.max_reputation;
  r.max_excitement = main.max_excitement;
  r.health_modifier = main.health_modifier;
  r.sanity_modifier = main.sanity_modifier;
  r.reputation_modifier = main.reputation_modifier;
  r.excitement_modifier = main.excitement_modifier;
  r.all_stat_modifier = main.all_stat_modifier;
  r.level = main.level_up.level();
  r.experience = main.level_up.experience();
  r.required_exp = main.level_up.required_exp();
  // The life part writes into the record by itself, so which of its values are saved is settled in
  // its `save_into` and not here.
  main.life.save_into(r);
  r.inflation = main.inflation;
  r.age = main.calendar.today_age();
  r.new_year_event = main.new_year_event;
}

}  // namespace

std::vector<std::string> RunRecord::changed_keys(const SaveLoader& saved, const SaveLoader& now) {
  static const char* const MOVING[] = {"total_play_time", "camera_pos_x", "camera_pos_y"};
  std::vector<std::string> changed;
  const std::optional<SaveLoader::Json> a = saved.to_json();
  const std::optional<SaveLoader::Json> b = now.to_json();
  // A record that cannot be written as JSON cannot be compared. One key is returned all the same,
  // because an empty list would read as two equal records.
  if (!a || !b) return {"balance"};
  // A stock's `stock_id` numbers the stocks made in this process; a load never reads it.
  const auto comparable = [](const std::string& key, const SaveLoader::Json& value) {
    // The plain JSON type sorts its keys, so two decks holding the same cards in a different order
    // compare as equal. Arrays still compare by position.
    nlohmann::json plain(value);
    if (key == "stock_data" && plain.is_object())
      for (auto& [index, entry] : plain.items()) entry.erase("stock_id");
    return plain;
  };
  // Walks the keys of `saved`, which gives the result its file order. A key counts as changed when
  // `now` lacks it or holds another value; one that only `now` holds is not listed.
  for (const auto& [key, value] : a->items()) {
    if (std::find(std::begin(MOVING), std::end(MOVING), key) != std::end(MOVING)) continue;
    const auto other = b->find(key);
    if (other == b->end() || comparable(key, *other) != comparable(key, value))
      changed.push_back(key);
  }
  return changed;
}

namespace {

// Declared ahead because the members below call it and its body comes after them. Both unnamed
// namespaces are the same one within this file, so this and the later definition are one function.
void fill(MainScreen& main, SaveLoader& r, bool lend_decks);

}  // namespace

// The decks are copied, so the record stays valid on its own after the run moves on or the screen
// is gone.
SaveLoader RunRecord::of(MainScreen& main) {
  SaveLoader r;
  fill(main, r, false);
  return r;
}

// Keeps a reference to the screen, which must outlive this object. While it lives, the run's full
// deck, discards and hand are in the record, so the run must not be played on.
RunRecord::Lent::Lent(MainScreen& main) : main_(main) {
  fill(main, record_, true);
  // `fill` takes the decks only when there is a card hand, so the same test tells the destructor
  // whether there is anything to give back. Swapping without it would exchange the run's untouched
  // decks for the record's empty ones.
  lent_ = main.card_hand != nullptr;
}

RunRecord::Lent::~Lent() {
  // The same swap again returns the decks, including any change made to them through `record()`.
  if (lent_) take_decks(main_, record_, true);
}

namespace {

// Expects a fresh record: the passives are appended without clearing the list, and whatever the
// screen lacks is left at the record's starting value.
void fill(MainScreen& main, SaveLoader& r, bool lend_decks) {
  r.tutorial_enabled = main.tutorial_enabled;
  r.difficulty = main.difficulty;
  r.portrait_id = main.portrait_id;
  // A screen without a version text leaves the version a new record starts with.
  r.cur_version = main.cur_version.empty() ? r.cur_version : main.cur_version;
  r.balance = main.balance;
  r.total_value = main.trade_values.total_value();
  r.prev_total_value = main.trade_values.prev_total_value;

  const Calendar& calendar = main.calendar;
  r.today_rework_day = calendar.today_rework_day();
  r.today_rework_week = calendar.today_rework_week();
  r.victory_day = calendar.victory_day();
  r.today_hour = calendar.today_hour;
  r.today_minute = calendar.today_minute;
  r.start_tick = calendar.start_tick;
  // Without the stocks' trait hours: the traits add them again when the run is loaded.
  r.day_end_hour = calendar.saved_day_end_hour();
  r.remaining_tick = calendar.remaining_tick();
  r.temp_tick = calendar.temp_tick();
  r.phase = main.tick_clock ? main.tick_clock->phase : r.phase;

  r.total_play_time = main.total_play_time;
  // Only whole seconds are kept, with the fraction cut off and not rounded: 59.8 is saved as 59.
  r.playtime_sec = static_cast<Int>(std::trunc(main.play_time.playtime_sec));
  r.playtime_min = main.play_time.playtime_min;
  r.playtime_hr = main.play_time.playtime_hr;
  r.playtime_total = main.play_time.playtime_total;
  const eng::Vec2 camera = main.camera.screen_offset();
  r.camera_pos_x = camera.x;
  r.camera_pos_y = camera.y;

  copy_life_layer(main, r);
  copy_stocks(main, r);
  if (main.day_play) copy_day(main, r);
  // The lending choice matters only here. Without a hand the decks are neither copied nor swapped,
  // which `Lent` mirrors with its own test.
  if (main.card_hand) copy_decks_and_hand(main, r, lend_decks);
  copy_prices(main, r);
  copy_position(main, r);

  r.shop_loaded = main.shop_loaded;
  if (main.shop_loaded && main.day_cycle) {
    // The cast gives null when there is no shop or it is of another type. The offers then keep
    // their starting values, although `shop_loaded` is still saved as true.
    if (const auto* shop = dynamic_cast<const dayend_shop*>(main.day_cycle->end_day_shop())) {
      copy_shop(*shop, r.shop);
      // A daily report that still exists counts as the card path, even though the card choice is
      // not yet on screen.
      copy_shop_path(*shop, main.day_cycle->daily_report() != nullptr, r.shop);
    }
  }
  r.week_due_debt = main.week_due_debt;
  r.week_debt_mult = main.week_debt_mult;
  r.early_week_debt_mult = main.early_week_debt_mult;

  r.all_passive_indexes.assign(main.all_passive_indexes.begin(), main.all_passive_indexes.end());
  r.passive_slot = main.passive_slot;
  for (const MyPassiveButton* button : main.all_passive_buttons) {
    // Saved in the order of the screen's buttons, one entry for each button.
    r.passive_data.push_back(passive_entry(*button));
  }

  r.cus_early_week_debt_mult = main.cus_early_week_debt_mult;
  r.cus_week_debt_mult = main.cus_week_debt_mult;
  r.cus_all_pool = main.cus_all_pool;
  r.cus_can_skip_card_sel = main.cus_can_skip_card_sel;
  r.cus_stacking_balance = main.cus_stacking_balance;
  r.cus_fluid_target_based_on_balance = main.cus_fluid_target_based_on_balance;
  r.cus_deduct_balance = main.cus_deduct_balance;
  r.cus_short_sell = main.cus_short_sell;

  r.id_pool.assign(main.id_pool().begin(), main.id_pool().end());
  r.type_pool = main.type_pool();
  r.has_won = main.has_won();
  r.is_endless = main.is_endless();
  r.game_over_triggered = main.game_over_triggered();
  r.is_archived = main.is_archived;
  r.archive_id = main.archive_id;
}

}  // namespace

}  // namespace qm

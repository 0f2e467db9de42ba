#include "game/save/run_restore.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/stock_file.h"
#include "game/market/stock_traits.h"
#include "game/passives/my_passive_button.h"
#include "game/save/file_limits.h"
#include "game/save/run_mending.h"
#include "game/save/save_json.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using Int = SaveLoader::Int;

// Whole numbers of the record into the screen's ints, clamped: a hand-edited file
// may hold anything that reads as a number.
int to_int(Int value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::vector<int> ints(const SaveLoader::IntList& list) {
  std::vector<int> out;
  out.reserve(list.size());
  for (Int v : list) out.push_back(to_int(v));
  return out;
}

void restore_stocks(MainScreen& m, const SaveLoader& r, const RunRestore::Json& file) {
  const bool has_separators = file.contains("seperator_days");
  for (const SaveLoader::StockEntry& e : r.stock_data) {
    std::vector<std::int64_t> separators;
    if (has_separators) separators.assign(r.seperator_days.begin(), r.seperator_days.end());
    stock* s = m.run_stocks->add_new_stock(e.rand_id, e.stock_name, e.stock_color,
                                           e.stock_day - 1, e.price_multiplier, separators);
    if (!s) {
      eng::log_warn("The saved run holds more stocks than a run can; the rest are left out");
      break;
    }
    m.run_stocks->set_selected_stock(s);
    s->symbol = e.symbol;
    s->prev_close = e.prev_close;
    s->last_save_day_index = e.last_save_day_index;
    s->last_stock_data_dic_index = e.last_stock_data_dic_index;
    s->shares = e.shares;
    s->equity = e.equity;
    s->avg_cost = e.avg_cost;
    s->total_return = e.total_return;
    s->owned_dur = e.owned_dur;
    s->my_sector = e.sector;
    s->set_dividend(e.dividend);
    // After the calendar's saved hour: JETLAG adds its own to it.
    StockTraits::restore_trait(*s, e.mytrait);
    s->next_close = e.next_close;
    s->paststandardclose = e.paststandardclose;
    s->standardclose = e.standardclose;
    s->base_volatility = e.base_volatility;
    s->amount_bought = e.amount_bought;
    // The band's reference price is taken every 79 candles the stock has made. The count
    // is not in the file, and starting it over at 1 would move every later reset: it goes
    // on from the candles instead, so a reloaded run resets on the same candle, to the
    // same price, as the run would have had it played on.
    s->lcounter = static_cast<std::int64_t>(s->my_data.size()) + 1;
    m.refresh_visible_stocks();
  }
  if (m.all_stocks().empty()) return;
  if (SelectStockButton* button = m.all_stocks().front()->my_connected_button) {
    for (const auto& [index, note] : r.stocktooltip_dic)
      button->add_tooltip_text(note.title, note.desc, to_int(note.duration));
  }
}

void restore_life_layer(MainScreen& m, const SaveLoader& r) {
  m.health = r.health;
  m.sanity = r.sanity;
  m.reputation = r.reputation;
  m.excitement = r.excitement;
  m.max_health = r.max_health;
  m.max_sanity = r.max_sanity;
  m.max_reputation = r.max_reputation;
  m.max_excitement = r.max_excitement;
  m.health_modifier = r.health_modifier;
  m.sanity_modifier = r.sanity_modifier;
  m.reputation_modifier = r.reputation_modifier;
  m.excitement_modifier = r.excitement_modifier;
  // In the order the setters expect: the level resets the experience needed and the
  // rerolls, which the saved values then replace. Saved level-up skill ids are not
  // restored (there is no `loadup_skill`: the game has no level-up skills).
  m.level_up.set_level(r.level);
  m.level_up.set_experience(r.experience);
  m.life.load_from(r);
  m.level_up.set_required_exp(r.required_exp);
  m.set_objective_text();
}

void restore_calendar(MainScreen& m, const SaveLoader& r) {
  Calendar& c = m.calendar;
  c.set_today_age(to_int(r.age));
  c.set_today_rework_day(to_int(r.today_rework_day));
  c.set_today_rework_week(to_int(r.today_rework_week));
  c.today_hour = to_int(r.today_hour);
  c.today_minute = to_int(r.today_minute);
  c.set_day_end_hour(to_int(r.day_end_hour));
  c.start_tick = to_int(r.start_tick);
  c.set_remaining_tick(r.remaining_tick);
  if (m.day_play) m.day_play->start_pool = r.start_pool;
  if (m.tick_clock) m.tick_clock->phase = to_int(r.phase);
  m.total_play_time = r.total_play_time;
  m.inflation = r.inflation;
  m.all_stat_modifier = r.all_stat_modifier;
}

void restore_passives(MainScreen& m, const SaveLoader& r) {
  m.passive_slot = to_int(r.passive_slot);
  for (std::size_t i = 0; i < r.all_passive_indexes.size(); ++i) {
    MyPassiveButton* button = m.add_new_passive_button(to_int(r.all_passive_indexes[i]), false);
    if (!button) {
      eng::log_warn("Saved passive " + std::to_string(r.all_passive_indexes[i]) +
                    " could not be held again; it is left out");
      continue;
    }
    if (i >= r.passive_data.size()) continue;
    const SaveLoader::PassiveEntry& e = r.passive_data[i];
    button->stack = e.stack;
    button->alt_stack = e.alt_stack;
    button->sellprice = e.sellprice;
    // The saved count already holds what its copies gave: no hook runs for it again.
    button->perk_count = e.perk_count;
  }
}

void restore_card_button(MySkillButton& b, const SaveLoader::CardButtonEntry& e,
                         const RunRestore::Json* raw) {
  b.stack = e.stack;
  b.temp_stack = e.temp_stack;
  b.level = to_int(e.level);
  if (!raw || raw->contains("last_trigger_day")) {
    b.last_trigger_day = to_int(e.last_trigger_day);
    // The lock and its icon, without the lock hook: a reload pays no lock reward again.
    b.restore_is_locked(e.is_locked);
    b.already_drawn = e.already_drawn;
  }
  b.remaining_trigger_time = to_int(e.remaining_trigger_time);
}

const RunRestore::Json* raw_entry(const RunRestore::Json& file, std::size_t i) {
  const auto data = file.find("active_skills_data");
  if (data == file.end() || !data->is_object()) return nullptr;
  const auto entry = data->find(std::to_string(i));
  return entry != data->end() && entry->is_object() ? &*entry : nullptr;
}

void restore_decks_and_hand(MainScreen& m, const SaveLoader& r, const RunRestore::Json& file) {
  m.full_deck = r.full_deck;
  m.current_remaining_deck = r.current_remaining_deck;
  m.current_trash_deck = r.current_trash_deck;
  m.current_hand = r.current_hand;
  m.character_skill_id = to_int(r.character_skill_id);
  CardHand& hand = *m.card_hand;
  hand.restore_skill_slot(to_int(r.skill_slot), r.all_skill_dickeys.size());
  hand.setup_hand_spacing();

  hand.add_character_skill_button(m.character_skill_id);
  if (!hand.all_skill_buttons.empty() && !r.active_skills_data.empty())
    restore_card_button(*hand.all_skill_buttons.front(), r.active_skills_data.front(),
                        raw_entry(file, 0));
  m.card_run.prev_played_cards = ints(r.prev_played_cards);

  // One card for each of the hand's keys. A count that disagrees with the keys (files
  // of earlier builds counted the character card too) gives way to the keys; a
  // missing key draws the blank card.
  std::size_t count = r.all_skill_indexes.size();
  if (count != r.all_skill_dickeys.size() && !r.all_skill_dickeys.empty()) count = r.all_skill_dickeys.size();
  if (count == 1 && r.all_skill_dickeys.empty() &&
      r.all_skill_indexes.front() == r.character_skill_id)
    count = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const std::string key = j < r.all_skill_dickeys.size() ? r.all_skill_dickeys[j] : "NULL";
    // A card deleted while in the hand has left the deck but keeps its slot for the day:
    // it is drawn from its hand record and deleted again, without its delete hook.
    const bool deleted = !m.current_remaining_deck.contains(key) && !m.full_deck.contains(key) &&
                         r.current_hand.contains(key);
    if (deleted) m.current_remaining_deck[key] = r.current_hand[key];
    const std::size_t before = hand.all_skill_buttons.size();
    hand.add_new_skill_button(key, false);
    if (hand.all_skill_buttons.size() == before) {
      eng::log_warn("The saved hand card " + key + " could not be drawn back");
      m.current_remaining_deck.erase(key);
      continue;
    }
    MySkillButton& b = *hand.all_skill_buttons.back();
    if (j + 1 < r.active_skills_data.size() && j + 1 < hand.all_skill_buttons.size()) {
      restore_card_button(b, r.active_skills_data[j + 1], raw_entry(file, j + 1));
      b.setup_button(false, true);
    }
    if (deleted) {
      m.full_deck.erase(key);  // the draw wrote its record back
      b.remove_queued = true;  // already deleted: the mark pays no deletion reward
      b.set_remove_queued(true);
    }
  }
  // Drawing records each card as its deck entry stands; the saved hand record holds
  // what the day has done to them since.
  m.current_hand = r.current_hand;
  hand.base_skill_repeat_count = to_int(r.base_skill_repeat_count);
  hand.monkey_mult = r.monkey_mult;
  hand.monkey_add = r.monkey_add;
}

void restore_perks_and_pills(MainScreen& m, const SaveLoader& r) {
  PositionFields& p = m.position_fields;
  p.max_perk = to_int(r.max_perk);
  p.perk_cd = to_int(r.perk_cd);
  p.next_perk_cd = to_int(r.next_perk_cd);
  p.all_perk_indexes = ints(r.all_perk_indexes);
  PillRow* pills = m.pill_row;
  if (!pills) return;
  if (to_int(r.max_pill) != pills->max_pill()) pills->set_max_pill(to_int(r.max_pill));
  pills->pill_sell_price = to_int(r.pill_sell_price);
  for (Int id : r.all_pill_indexes) {
    const bool has_free_slot =
        std::any_of(pills->all_pill_buttons.begin(), pills->all_pill_buttons.end(),
                    [](const pill* p) { return p && !p->has_pill(); });
    if (!has_free_slot) {
      eng::log_warn("Saved pill " + std::to_string(id) + " has no free slot; it is left out");
      continue;
    }
    pills->add_new_pill(to_int(id));
  }
}

void restore_day(MainScreen& m, const SaveLoader& r) {
  DayPlay& d = *m.day_play;
  d.alt_start_current_step = r.alt_start_current_step;
  d.phase_start_value = r.phase_start_value;
  d.base_max_card_count = to_int(r.base_max_card_count);
  d.set_max_card_count(to_int(r.max_card_count));
  d.bought_amount = r.bought_amount;
  d.game_just_started = r.game_just_started;
  d.base_remaining_sells = to_int(r.base_remaining_sells);
  d.base_remaining_discards = to_int(r.base_remaining_discards);
  d.remaining_sells = to_int(r.remaining_sells);
  d.remaining_discards = to_int(r.remaining_discards);
  d.phase_is_buy = r.phase_is_buy;
  d.card_modif_temp = r.card_modif_temp;
  d.marked_slot_2058 = to_int(r.marked_slot_2058);
  d.negative_buy_limit = r.negative_buy_limit;
  d.set_short_sell_is(to_int(r.short_sell_is));
  d.set_min_cards_for_combo(to_int(r.min_cards_for_combo));
  d.set_skip_reward(to_int(r.skip_reward));
  d.set_trade_reward(to_int(r.trade_reward));
  d.sell_enabled = to_int(r.sell_enabled);
  d.set_opening_price(r.opening_price);
  d.week_start_price = r.week_start_price;
}

void restore_prices(MainScreen& m, const SaveLoader& r) {
  ShopDefaults& s = m.shop_defaults;
  s.remaining_rare_reroll = r.remaining_rare_reroll;
  s.perk_buy_cost = to_int(r.perk_buy_cost);
  s.next_perk_stack = to_int(r.next_perk_stack);
  s.base_perk_stack = to_int(r.base_perk_stack);
  s.temp_additional_perk_cost = to_int(r.temp_additional_perk_cost);
  s.start_reroll_cost = to_int(r.start_reroll_cost);
  s.rare_reroll_cost = to_int(r.rare_reroll_cost);
  s.rare_shop_chance = r.rare_shop_chance;
  s.cursed_shop_chance = r.cursed_shop_chance;
  s.card_removal_cost = to_int(r.card_removal_cost);
  s.card_upgrade_cost = to_int(r.card_upgrade_cost);
  s.set_pill_buy_cost(to_int(r.pill_buy_cost));
  s.add_count = to_int(r.add_count);
  m.hand_modes.base_hand_modify_cost = to_int(r.base_hand_modify_cost);
  m.hand_modes.set_hand_modify_cost(to_int(r.hand_modify_cost));
  m.hand_modes.set_rot_cost(to_int(r.rot_cost));
  m.hand_modes.free_hand_modif = to_int(r.free_hand_modif);
}

void restore_position(MainScreen& m, const SaveLoader& r) {
  PositionFields& p = m.position_fields;
  p.set_lev_stack(r.lev_stack);
  p.set_share_stack(r.share_stack);
  p.asset_modifier = r.asset_modifier;
  p.day_start_grand_total = r.balance;
  p.set_tokens(r.tokens);
  m.cards_selected_prevday = to_int(r.cards_selected_prevday);
  p.base_token_reward = to_int(r.base_token_reward);
  p.base_lev_stack = r.base_lev_stack;
  p.base_share_stack = to_int(r.base_share_stack);
  m.card_run.set_last_used_skill(to_int(r.last_used_skill));
  m.max_token_interest = to_int(r.max_token_interest);
  m.short_sell_lev = r.short_sell_lev;
  m.card_run.set_card_modif_mult(r.card_modif_mult);
}

}  // namespace

RunRestore::ReadResult RunRestore::read(const std::string& path, const std::string& folder) {
  ReadResult result;
  const eng::TextRead text = eng::read_text(path, file_limits::RUN);
  if (!text.ok()) {
    eng::log_error("Cannot open saved game. (" + path + ")");
    result.refusal = Refusal::CannotOpen;
    return result;
  }
  Json file = SaveJson::parse(text.text);
  const auto stocks = file.is_object() ? file.find("stock_data") : file.end();
  if (!file.is_object() || stocks == file.end() || !stocks->is_object() || stocks->empty()) {
    eng::log_error("Invalid saved game data. (" + path + ")");
    result.refusal = Refusal::Invalid;
    return result;
  }
  const std::string source = "Run file " + path;
  SaveLoader record = SaveLoader::from_json(file, source);
  std::vector<CandleDic> stocks_candles;
  stocks_candles.reserve(record.stock_data.size());
  for (const SaveLoader::StockEntry& e : record.stock_data) {
    const std::string candles = folder + "/" + std::to_string(e.rand_id) + ".save";
    std::optional<CandleDic> read_candles = StockFile::read(candles);
    if (!read_candles) {
      eng::log_error("Missing or invalid stock data in saved game. (" + candles + ")");
      result.refusal = Refusal::MissingStockData;
      return result;
    }
    stocks_candles.push_back(std::move(*read_candles));
  }
  // The run as play would have left it, or none: a run that breaks what play keeps
  // would play on broken.
  if (!RunMending::mend(record, stocks_candles, source)) {
    eng::log_error("Invalid saved game data. (" + path + ")");
    result.refusal = Refusal::Invalid;
    return result;
  }
  result.run = Checked{std::move(record), std::move(file)};
  return result;
}

void RunRestore::apply(MainScreen& m, const Checked& run, const SaveNum& save_num) {
  const SaveLoader& r = run.record;
  const Json& file = run.file;
  m.is_new_save = false;
  m.saveload_finished = false;

  m.tutorial_enabled = r.tutorial_enabled;
  m.difficulty = to_int(r.difficulty);
  if (m.day_play) m.day_play->alt_start_current_step = r.alt_start_current_step;

  // Through the setters, in this order: a win or a game over stops saving, endless
  // starts it again.
  m.is_archived = r.is_archived;
  m.set_has_won(r.has_won);
  m.set_game_over_triggered(r.game_over_triggered);
  m.archive_id = r.archive_id;
  m.cur_version = r.cur_version;
  m.set_is_endless(r.is_endless);

  m.balance = r.balance;
  m.trade_values.prev_total_value = r.prev_total_value;
  m.trade_values.set_total_value(r.total_value);

  restore_life_layer(m, r);
  m.cus_early_week_debt_mult = r.cus_early_week_debt_mult;
  m.cus_week_debt_mult = r.cus_week_debt_mult;
  m.cus_all_pool = r.cus_all_pool;
  m.cus_can_skip_card_sel = r.cus_can_skip_card_sel;
  m.cus_stacking_balance = r.cus_stacking_balance;
  m.cus_fluid_target_based_on_balance = r.cus_fluid_target_based_on_balance;
  m.cus_deduct_balance = r.cus_deduct_balance;
  m.cus_short_sell = r.cus_short_sell;
  restore_calendar(m, r);

  restore_stocks(m, r, file);
  m.new_year_event = r.new_year_event;
  m.portrait_id = to_int(r.portrait_id);
  m.play_time.set_playtime_sec(static_cast<double>(r.playtime_sec));
  m.play_time.set_playtime_min(to_int(r.playtime_min));
  m.play_time.playtime_hr = to_int(r.playtime_hr);
  m.play_time.playtime_total = r.playtime_total;

  m.week_due_debt = r.week_due_debt;
  m.week_debt_mult = r.week_debt_mult;
  m.early_week_debt_mult = r.early_week_debt_mult;

  // The card types. An older file without them (or with none) takes the character's
  // starting types, so its shops still have cards to offer.
  if (file.contains("id_pool") && !r.id_pool.empty()) {
    m.set_id_pool(ints(r.id_pool));
    m.type_pool() = r.type_pool;
  } else {
    std::vector<int> pool;
    const auto row = save_num.prof_names.find(m.portrait_id);
    if (row != save_num.prof_names.end() && row->second.starting_pool)
      pool = *row->second.starting_pool;
    eng::log_warn("The saved run names no card types; it takes its character's starting types");
    m.set_id_pool(std::move(pool));
  }

  restore_passives(m, r);
  m.shop_defaults.prev_event_index = ints(r.prev_event_index);
  if (m.card_hand) restore_decks_and_hand(m, r, file);
  restore_perks_and_pills(m, r);
  if (m.day_play) restore_day(m, r);
  restore_prices(m, r);
  restore_position(m, r);

  // A stock added while a run starts hides the list until the day's reveal, which a run
  // loaded at a day under way has had already: its chart must show all the same.
  if (m.view.stock_list) m.view.stock_list->show();
  m.saveload_finished = true;
  if (r.shop_loaded && !r.is_archived) {
    // The shop opens once the run screen's nodes are all in the tree (this runs as the
    // screen itself enters it), still before the start-up's first wait ends.
    m.shop_loaded = true;
    const SaveNum* set_up = &save_num;
    m.get_tree()->call_deferred(&m, [&m, run, set_up] { reopen_shop(m, run, *set_up); });
  }
}

}  // namespace qm

/*
 * Calls a visitor once per field of the saved run's structures, with the key as text and a
 * reference to the member that holds the value. Over a const structure the visitor can only read,
 * over a mutable one it can also assign, so one walk serves both directions. visit_record covers
 * the top level and runs visit_shop partway through with the same visitor, so the shop's keys
 * arrive among the run's own. The other functions cover smaller structures and are not called from
 * here: visit_record hands over a collection such as active_skills_data whole, and its entries are
 * the visitor's business.
 */
#pragma once
// Every key of the run file once, with the record's field it holds: the one list the
// writer, the reader and the tests walk, so a field added to the record and listed
// here is written and read without further code. Order within an object carries no
// meaning for the game; the file follows this order so that two saves compare line
// by line. Only save_loader.cpp and the tests include this.

#include "game/save/save_loader.h"

namespace qm::save_loader_fields {

// Self is deduced from the argument, so a const stock yields const references and a mutable one
// yields assignable members, from the same body. The visitor is called with each member's own type
// and needs a call operator that takes every type listed; a member of a type it cannot take stops
// the build instead of being left out of the file.
template <class Self, class Visit>
void visit_stock(Self& s, Visit&& v) {
  // The literal is the name in the file, the member only the place in memory. Renaming the member
  // leaves existing saves as they are. Changing the literal gives the visitor a key those files do
  // not hold, while the old value sits under a name that is no longer visited.
  v("stock_id", s.stock_id);
  v("rand_id", s.rand_id);
  v("stock_day", s.stock_day);
  v("price_multiplier", s.price_multiplier);
  v("stock_name", s.stock_name);
  v("symbol", s.symbol);
  v("stock_color", s.stock_color);
  v("amount_bought", s.amount_bought);
  v("shares", s.shares);
  v("avg_cost", s.avg_cost);
  v("equity", s.equity);
  v("total_return", s.total_return);
  v("owned_dur", s.owned_dur);
  v("prev_close", s.prev_close);
  v("last_save_day_index", s.last_save_day_index);
  v("last_stock_data_dic_index", s.last_stock_data_dic_index);
  v("sector", s.sector);
  v("dividend", s.dividend);
  v("mytrait", s.mytrait);
  v("next_close", s.next_close);
  v("paststandardclose", s.paststandardclose);
  v("standardclose", s.standardclose);
  v("base_volatility", s.base_volatility);
}

// Keys are unique within one object only: duration is also listed by visit_event, and stack and
// level recur elsewhere too. Each entry therefore needs an object of its own; a note and an event
// visited into the same one would share a single duration.
template <class Self, class Visit>
void visit_note(Self& s, Visit&& v) {
  v("title", s.title);
  v("desc", s.desc);
  v("duration", s.duration);
}

template <class Self, class Visit>
void visit_event(Self& s, Visit&& v) {
  v("event_id", s.event_id);
  v("duration", s.duration);
  v("choice_numb", s.choice_numb);
  v("already_triggered", s.already_triggered);
  v("personal_var", s.personal_var);
}

template <class Self, class Visit>
void visit_card_button(Self& s, Visit&& v) {
  v("remaining_cd", s.remaining_cd);
  v("remaining_trigger_time", s.remaining_trigger_time);
  v("stack", s.stack);
  v("temp_stack", s.temp_stack);
  v("level", s.level);
  // This is the card's id, which check_ids looks up in the card catalogue under
  // active_skills_data/myindex. The id listed next is a separate value that takes no part in that
  // check, so the two must not be swapped.
  v("myindex", s.myindex);
  v("id", s.id);
  v("last_trigger_day", s.last_trigger_day);
  v("is_locked", s.is_locked);
  v("already_drawn", s.already_drawn);
}

// The entry lists no id or index, so these values alone do not tell which passive they belong to;
// that link has to come from whatever holds the entry.
template <class Self, class Visit>
void visit_passive(Self& s, Visit&& v) {
  v("stack", s.stack);
  v("alt_stack", s.alt_stack);
  v("sellprice", s.sellprice);
  v("perk_count", s.perk_count);
}

// The visitor is called as an lvalue and not forwarded, so it is still usable by visit_record
// after this returns. The keys land in whatever object the visitor is filling, and from
// visit_record that is the run's own. A key added here must therefore not repeat one listed there:
// reroll_cost here lives beside start_reroll_cost and rare_reroll_cost of the record.
template <class Self, class Visit>
void visit_shop(Self& s, Visit&& v) {
  v("already_upgraded", s.already_upgraded);
  // The six card offers hold card ids, with 0 for an empty place. With 12, 0, 0, 7, 0, 0 check_ids
  // looks up 12 and 7 and passes over the zeros. SHOP_OFFER_KEYS points at the same members by
  // slot number, so a further numbered offer needs a row there and a check in check_ids besides
  // its line here.
  v("shopindex1", s.shopindex1);
  v("shopindex2", s.shopindex2);
  v("shopindex3", s.shopindex3);
  v("shopindex4", s.shopindex4);
  v("shopindex5", s.shopindex5);
  v("shopindex6", s.shopindex6);
  v("shop_perk_cursed", s.shop_perk_cursed);
  v("posi_birdcard", s.posi_birdcard);
  v("nega_birdcard", s.nega_birdcard);
  // Pill 0 is a real pill, so a 0 here counts as an offer, unlike in the card, passive and upgrade
  // offers. An empty pill place cannot be told from an offer of pill 0 by the number alone.
  v("shoppillindex1", s.shoppillindex1);
  v("shoppillindex2", s.shoppillindex2);
  v("pill1_already_selected", s.pill1_already_selected);
  v("pill2_already_selected", s.pill2_already_selected);
  v("perk1_already_selected", s.perk1_already_selected);
  v("perk2_already_selected", s.perk2_already_selected);
  // These three and shopindexevent are looked up among the passives, with 0 as none. In
  // SHOP_OFFER_KEYS the three are the Pack offers, while shopindexevent has no row there.
  v("shopindexp1", s.shopindexp1);
  v("shopindexp2", s.shopindexp2);
  v("shopindexp3", s.shopindexp3);
  v("shopindexevent", s.shopindexevent);
  // Ids from the upgrade catalogue, with 0 as none. The same number names different things by key:
  // 5 in shopindup1 is an upgrade, 5 in shopindex1 is a card.
  v("shopindup1", s.shopindup1);
  v("shopindup2", s.shopindup2);
  v("shopindup3", s.shopindup3);
  // Card types kept as text, so the visitor gets a string here where the other offers give it a
  // number. None is the empty text and not "0": check_ids passes over the first but looks the
  // second up as type 0.
  v("pool_index1", s.pool_index1);
  v("pool_index2", s.pool_index2);
  v("reroll_cost", s.reroll_cost);
  v("realshop_reroll_cost", s.realshop_reroll_cost);
  v("card_already_selected", s.card_already_selected);
  v("event_already_selected", s.event_already_selected);
  v("pool_already_sel", s.pool_already_sel);
  v("shop_path_selected", s.shop_path_selected);
  v("card_path_selected", s.card_path_selected);
  v("passive_screen_open", s.passive_screen_open);
  v("select_upgrade_card_dictkey", s.select_upgrade_card_dictkey);
  v("select_upgrade_myindex", s.select_upgrade_myindex);
  v("card_already_upgraded", s.card_already_upgraded);
}

// Expects a structure with the nested members life and shop. Constness carries into both, so a
// const record also gives const references to their fields, and visit_shop then deduces a const
// shop.
template <class Self, class Visit>
void visit_record(Self& s, Visit&& v) {
  v("tutorial_enabled", s.tutorial_enabled);
  v("difficulty", s.difficulty);
  v("alt_start_current_step", s.alt_start_current_step);
  v("balance", s.balance);
  v("total_value", s.total_value);
  v("prev_total_value", s.prev_total_value);
  v("phase_start_value", s.phase_start_value);
  v("today_value_change", s.today_value_change);
  v("health", s.health);
  v("sanity", s.sanity);
  v("reputation", s.reputation);
  v("excitement", s.excitement);
  v("max_health", s.max_health);
  v("max_sanity", s.max_sanity);
  v("max_reputation", s.max_reputation);
  v("max_excitement", s.max_excitement);
  v("level", s.level);
  v("experience", s.experience);
  v("required_exp", s.required_exp);
  // Members of s.life are listed under bare keys among the record's own: the file says
  // experience_mult, with no trace of life. Moving a member between the two structures thus
  // changes the right-hand side only and leaves the file as it was. Both draw on one set of names,
  // so a new member of life cannot take a key the record already uses.
  v("experience_mult", s.life.experience_mult);
  v("active_skills", s.life.active_skills);
  v("max_skill_reroll_count", s.life.max_skill_reroll_count);
  v("skill_reroll_count", s.life.skill_reroll_count);
  v("love_level", s.life.love_level);
  v("home_level", s.life.home_level);
  v("car_level", s.life.car_level);
  v("job_level", s.life.job_level);
  v("health_modifier", s.health_modifier);
  v("reputation_modifier", s.reputation_modifier);
  v("excitement_modifier", s.excitement_modifier);
  v("sanity_modifier", s.sanity_modifier);
  v("phase", s.phase);
  v("phase_2_onready", s.phase_2_onready);
  v("day", s.day);
  v("month", s.month);
  v("age", s.age);
  v("today_rework_day", s.today_rework_day);
  v("victory_day", s.victory_day);
  v("today_rework_week", s.today_rework_week);
  v("today_hour", s.today_hour);
  v("today_minute", s.today_minute);
  v("day_end_hour", s.day_end_hour);
  v("start_tick", s.start_tick);
  v("remaining_tick", s.remaining_tick);
  v("temp_tick", s.temp_tick);
  v("age_effects_updated", s.life.age_effects_updated);
  v("inflation", s.inflation);
  v("all_stat_modifier", s.all_stat_modifier);
  v("total_play_time", s.total_play_time);
  v("camera_pos_x", s.camera_pos_x);
  v("camera_pos_y", s.camera_pos_y);
  v("stock_data", s.stock_data);
  v("stocktooltip_dic", s.stocktooltip_dic);
  // The one key in this function that differs from its member's name: the file says events_data,
  // the record life.active_events. A search for the key alone does not lead to the code that uses
  // the value.
  v("events_data", s.life.active_events);
  v("last_mail_month", s.life.last_mail_month);
  v("new_year_event", s.new_year_event);
  v("bought_array", s.life.bought_array);
  v("game_count", s.game_count);
  v("trade_count", s.trade_count);
  v("trade_amount", s.trade_amount);
  v("portrait_id", s.portrait_id);
  v("playtime_sec", s.playtime_sec);
  v("playtime_min", s.playtime_min);
  v("playtime_hr", s.playtime_hr);
  v("playtime_total", s.playtime_total);
  v("loan_limit", s.loan_limit);
  v("loan_limit_mult", s.loan_limit_mult);
  v("loaned_amount", s.loaned_amount);
  v("on_loan", s.on_loan);
  v("loan_dur", s.loan_dur);
  v("loan_interest", s.loan_interest);
  v("applied_loan_interest", s.applied_loan_interest);
  v("on_bonus", s.on_bonus);
  v("bonus_goal", s.bonus_goal);
  v("bonus_reward", s.bonus_reward);
  v("bonus_reward_mult", s.bonus_reward_mult);
  v("goal_reached", s.goal_reached);
  v("leverage_rate", s.leverage_rate);
  v("leverage_level", s.leverage_level);
  v("shorts_enabled", s.life.shorts_enabled);
  v("sixth_sense_enabled", s.life.sixth_sense_enabled);
  v("rush_skill_enabled", s.life.rush_skill_enabled);
  v("second_wind_enabled", s.life.second_wind_enabled);
  v("sixth_sense_value", s.life.sixth_sense_value);
  v("crit_counter", s.life.crit_counter);
  v("second_wind_month", s.life.second_wind_month);
  v("second_wind_year", s.life.second_wind_year);
  v("second_wind_distance", s.life.second_wind_distance);
  v("skill_bullet_dodge_rate", s.life.skill_bullet_dodge_rate);
  v("vantrel_rate", s.life.vantrel_rate);
  v("luck", s.life.luck);
  v("discount_rate", s.life.discount_rate);
  v("max_stock_current", s.max_stock_current);
  v("expense", s.life.expense);
  v("income", s.life.income);
  v("buffed_count", s.life.buffed_count);
  v("daily_excitement_modifier", s.daily_excitement_modifier);
  v("buy_stock_sanity_modifier", s.buy_stock_sanity_modifier);
  v("skill_bullet_dodge_1_enabled", s.life.skill_bullet_dodge_1_enabled);
  v("vantrel_1_enabled", s.life.vantrel_1_enabled);
  v("remaining_full_charge_count", s.life.remaining_full_charge_count);
  v("track_ownership_dur", s.life.track_ownership_dur);
  v("specialist_enabled", s.life.specialist_enabled);
  v("stability_enabled", s.life.stability_enabled);
  v("dividend_mult", s.life.dividend_mult);
  v("income_mult", s.life.income_mult);
  v("add_income", s.life.add_income);
  v("skill_volatile", s.life.skill_volatile);
  v("skill_volatile_rate", s.life.skill_volatile_rate);
  v("consilience", s.life.consilience);
  v("time_slip_mult", s.life.time_slip_mult);
  v("objective_mult", s.life.objective_mult);
  v("profit_health_boost", s.life.profit_health_boost);
  v("profit_sanity_boost", s.life.profit_sanity_boost);
  v("profit_reputation_boost", s.life.profit_reputation_boost);
  v("profit_excitement_boost", s.life.profit_excitement_boost);
  v("profit_income_boost", s.life.profit_income_boost);
  v("profit_health_boost_month", s.life.profit_health_boost_month);
  v("profit_sanity_boost_month", s.life.profit_sanity_boost_month);
  v("profit_reputation_boost_month", s.life.profit_reputation_boost_month);
  v("profit_excitement_boost_month", s.life.profit_excitement_boost_month);
  v("profit_income_boost_month", s.life.profit_income_boost_month);
  v("profit_health_boost_year", s.life.profit_health_boost_year);
  v("profit_sanity_boost_year", s.life.profit_sanity_boost_year);
  v("profit_reputation_boost_year", s.life.profit_reputation_boost_year);
  v("profit_excitement_boost_year", s.life.profit_excitement_boost_year);
  v("profit_income_boost_year", s.life.profit_income_boost_year);
  v("year_objective_amount", s.life.year_objective_amount);
  v("year_objective_percent", s.life.year_objective_percent);
  v("year_objective_reward", s.life.year_objective_reward);
  v("year_objective_penalty", s.life.year_objective_penalty);
  v("sp", s.life.sp);
  v("loanlimit_lv", s.life.loanlimit_lv);
  v("loanlimit_lv_max", s.life.loanlimit_lv_max);
  v("reroll_lv", s.life.reroll_lv);
  v("reroll_lv_max", s.life.reroll_lv_max);
  v("health_lv", s.life.health_lv);
  v("health_lv_max", s.life.health_lv_max);
  v("sanity_lv", s.life.sanity_lv);
  v("sanity_lv_max", s.life.sanity_lv_max);
  v("reputation_lv", s.life.reputation_lv);
  v("reputation_lv_max", s.life.reputation_lv_max);
  v("excitement_lv", s.life.excitement_lv);
  v("excitement_lv_max", s.life.excitement_lv_max);
  v("luck_lv", s.life.luck_lv);
  v("luck_lv_max", s.life.luck_lv_max);
  v("income_lv", s.life.income_lv);
  v("income_lv_max", s.life.income_lv_max);
  v("deflation_lv", s.life.deflation_lv);
  v("deflation_lv_max", s.life.deflation_lv_max);
  v("charge_lv", s.life.charge_lv);
  v("charge_lv_max", s.life.charge_lv_max);
  v("game_just_started", s.game_just_started);
  v("bought_amount", s.bought_amount);
  v("base_remaining_sells", s.base_remaining_sells);
  v("base_remaining_discards", s.base_remaining_discards);
  v("start_balance", s.start_balance);
  v("total_assets", s.total_assets);
  v("gain_percent", s.gain_percent);
  v("remaining_sells", s.remaining_sells);
  v("remaining_discards", s.remaining_discards);
  v("phase_is_buy", s.phase_is_buy);
  v("remaining_rare_reroll", s.remaining_rare_reroll);
  v("base_max_card_count", s.base_max_card_count);
  v("max_card_count", s.max_card_count);
  v("card_modif_mult", s.card_modif_mult);
  v("card_modif_add", s.card_modif_add);
  v("card_modif_temp", s.card_modif_temp);
  v("start_pool", s.start_pool);
  v("shop_loaded", s.shop_loaded);
  // The shop's keys enter here, between shop_loaded and week_due_debt, without an object around
  // them; giving them one would move shopindex1 and the rest away from where existing files hold
  // them. The visitor goes in as an lvalue because every key after this call still needs it, along
  // with any state it has gathered.
  visit_shop(s.shop, v);
  v("week_due_debt", s.week_due_debt);
  v("week_debt_mult", s.week_debt_mult);
  v("early_week_debt_mult", s.early_week_debt_mult);
  // The four decks are JSON values, not typed lists. check_ids takes the whole number under index
  // in each entry as a card id, so an entry with index 12 names card 12.
  v("full_deck", s.full_deck);
  v("current_remaining_deck", s.current_remaining_deck);
  v("current_trash_deck", s.current_trash_deck);
  v("current_hand", s.current_hand);
  v("prev_played_cards", s.prev_played_cards);
  // Skills are cards as far as ids go: this one and all_skill_indexes are looked up in the card
  // catalogue. Neither has a value for none, so a 0 is looked up like any other id.
  v("character_skill_id", s.character_skill_id);
  v("all_skill_indexes", s.all_skill_indexes);
  v("all_skill_dickeys", s.all_skill_dickeys);
  v("skill_slot", s.skill_slot);
  // Not to be confused with active_skills, which comes from s.life further up. This is the
  // record's own collection of card button entries, handed over as one value.
  v("active_skills_data", s.active_skills_data);
  v("all_passive_indexes", s.all_passive_indexes);
  v("passive_slot", s.passive_slot);
  v("passive_data", s.passive_data);
  // Ids from the passive catalogue, like all_passive_indexes and all_perk_indexes.
  // EVENT_PLACEHOLDER may stand among them; it names no passive, and check_ids passes over it.
  v("prev_event_index", s.prev_event_index);
  v("all_perk_indexes", s.all_perk_indexes);
  v("max_perk", s.max_perk);
  v("all_pill_indexes", s.all_pill_indexes);
  v("max_pill", s.max_pill);
  v("perk_cd", s.perk_cd);
  v("next_perk_cd", s.next_perk_cd);
  v("pill_sell_price", s.pill_sell_price);
  v("div_min", s.div_min);
  v("div_max", s.div_max);
  v("color1", s.color1);
  v("color2", s.color2);
  v("color3", s.color3);
  v("stock_choice_dic", s.stock_choice_dic);
  // The cus_ values are stored apart from their namesakes: week_debt_mult and cus_week_debt_mult
  // are two keys with two members, and assigning one leaves the other alone.
  v("cus_early_week_debt_mult", s.cus_early_week_debt_mult);
  v("cus_week_debt_mult", s.cus_week_debt_mult);
  v("cus_all_pool", s.cus_all_pool);
  v("cus_can_skip_card_sel", s.cus_can_skip_card_sel);
  v("cus_stacking_balance", s.cus_stacking_balance);
  v("cus_fluid_target_based_on_balance", s.cus_fluid_target_based_on_balance);
  v("cus_deduct_balance", s.cus_deduct_balance);
  v("cus_short_sell", s.cus_short_sell);
  v("bonus", s.bonus);
  v("lev_stack", s.lev_stack);
  v("share_stack", s.share_stack);
  v("asset_modifier", s.asset_modifier);
  v("day_start_grand_total", s.day_start_grand_total);
  v("tokens", s.tokens);
  v("cards_selected_prevday", s.cards_selected_prevday);
  v("marked_slot_2058", s.marked_slot_2058);
  v("base_token_reward", s.base_token_reward);
  v("max_token_interest", s.max_token_interest);
  // Both base_lev_stack and lev_stack are in the file, as are base_share_stack and share_stack, so
  // neither of a pair has to be worked out from the other.
  v("base_lev_stack", s.base_lev_stack);
  v("base_share_stack", s.base_share_stack);
  v("last_used_skill", s.last_used_skill);
  v("start_reroll_cost", s.start_reroll_cost);
  v("rare_reroll_cost", s.rare_reroll_cost);
  v("rare_shop_chance", s.rare_shop_chance);
  v("cursed_shop_chance", s.cursed_shop_chance);
  v("base_hand_modify_cost", s.base_hand_modify_cost);
  v("hand_modify_cost", s.hand_modify_cost);
  v("negative_buy_limit", s.negative_buy_limit);
  v("short_sell_is", s.short_sell_is);
  v("short_sell_lev", s.short_sell_lev);
  v("card_removal_cost", s.card_removal_cost);
  v("card_upgrade_cost", s.card_upgrade_cost);
  v("perk_buy_cost", s.perk_buy_cost);
  v("next_perk_stack", s.next_perk_stack);
  v("base_perk_stack", s.base_perk_stack);
  v("temp_additional_perk_cost", s.temp_additional_perk_cost);
  v("pill_buy_cost", s.pill_buy_cost);
  v("min_cards_for_combo", s.min_cards_for_combo);
  v("skip_reward", s.skip_reward);
  v("trade_reward", s.trade_reward);
  v("monkey_add", s.monkey_add);
  v("monkey_mult", s.monkey_mult);
  v("base_skill_repeat_count", s.base_skill_repeat_count);
  v("sell_enabled", s.sell_enabled);
  v("opening_price", s.opening_price);
  v("week_start_price", s.week_start_price);
  v("shorts_spawned_count", s.shorts_spawned_count);
  v("add_count", s.add_count);
  v("rot_cost", s.rot_cost);
  v("free_hand_modif", s.free_hand_modif);
  v("seperator_days", s.seperator_days);
  // id_pool and type_pool both name card types, the first as numbers, the second as text.
  // check_ids looks up 3 in id_pool and "3" in type_pool as the same type, but reports each under
  // its own key.
  v("id_pool", s.id_pool);
  v("type_pool", s.type_pool);
  v("has_won", s.has_won);
  v("is_endless", s.is_endless);
  v("game_over_triggered", s.game_over_triggered);
  v("is_archived", s.is_archived);
  // The record's own value. The archive that sl::load_game opens is chosen by the archive_id of
  // SaveNum, which it takes and sets back to 0 before any file is read.
  v("archive_id", s.archive_id);
  // Visited last, so a visitor that acts on each key as it comes has already dealt with the other
  // fields and cannot let the version decide how they are read.
  v("cur_version", s.cur_version);
}

}  // namespace qm::save_loader_fields

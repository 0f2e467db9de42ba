#pragma once
// SaveLoader is the saved-run record: the whole state of one run as the run file
// "saveN/savejsonN.save" (and every archive copy "archive/<id>/archive.save") holds
// it, one typed field per key of the file, each with the value of a new run. Saving
// fills a fresh record from the run screen and writes it; loading reads one back.
// The record itself knows nothing of the run screen.
//
// Every key is written and read back, including those of parts of the game that only
// keep them (the life layer's fields, shop state, perks): a file read and written again
// holds the same values. Keys the record does not know are kept and written back too.
//
// Reading never fails on a value: a value of the wrong type or out of range says so
// on the console and takes the field's new-run value; an id no catalogue knows is kept
// as it is (check_ids names them) so that the next save writes it back unchanged. Only
// a file that is not a JSON object is refused.
//
// The file never holds a number JSON cannot write. An infinite balance is the flag
// `balance_infinite` beside the old stand-in value −404.404404, so a real balance
// equal to that value reads back as itself; a file without the flag (an older one)
// reads the stand-in as infinite. A balance that is not a number is refused at write.

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/life_layer.h"

namespace qm {

class SaveLoader {
 public:
  using Json = nlohmann::ordered_json;
  using Int = std::int64_t;
  using IntList = std::vector<Int>;
  using TextList = std::vector<std::string>;

  static constexpr std::string_view INFINITE_FLAG = "balance_infinite";
  static constexpr Int MAX_RAND_ID = 500000000000;
  static constexpr Int NO_MARKED_SLOT = 9999;
  static constexpr Int EVENT_PLACEHOLDER = 10000;

  // One stock of the run (`stock_data`, keyed by its place in the stock list).
  struct StockEntry {
    Int stock_id = 0;
    Int rand_id = 0;
    Int stock_day = 1;
    double price_multiplier = 1.0;
    std::string stock_name;
    std::string symbol;
    std::string stock_color = "gold";
    double amount_bought = 0, shares = 0, avg_cost = 0;
    double equity = 0;
    double total_return = 0;
    double owned_dur = 0;
    double prev_close = 0;
    Int last_save_day_index = 1, last_stock_data_dic_index = 1;
    std::string sector;
    double dividend = 0;
    std::string mytrait = "NONE";
    double next_close = 100;
    double paststandardclose = 0;
    double standardclose = 100;
    double base_volatility = 0.005;
    Json extra = Json::object();  // keys of a newer game, kept
    bool operator==(const StockEntry&) const = default;
  };
  // A timed note on the first stock's list button (`stocktooltip_dic`).
  struct StockNote {
    std::string title;
    std::string desc;
    Int duration = 30;
    Json extra = Json::object();
    bool operator==(const StockNote&) const = default;
  };
  // An active life event (`events_data`).
  using EventEntry = LifeLayer::EventEntry;
  // A card button of the hand (`active_skills_data`; the first is the character card).
  struct CardButtonEntry {
    double remaining_cd = 0;
    Int remaining_trigger_time = 0;
    double stack = 0;
    double temp_stack = 0;
    Int level = 0;
    Int myindex = 0;
    IntList id;
    Int last_trigger_day = 0;
    bool is_locked = false;
    bool already_drawn = false;
    Json extra = Json::object();
    bool operator==(const CardButtonEntry&) const = default;
  };
  // A passive button (`passive_data`).
  struct PassiveEntry {
    double stack = 0;
    double alt_stack = 0;
    double sellprice = 0;
    double perk_count = 0;
    Json extra = Json::object();
    bool operator==(const PassiveEntry&) const = default;
  };
  // The open day-end shop's offers and progress. Written whole; while no shop is
  // open every field holds its value here.
  struct ShopState {
    bool already_upgraded = false;
    Int shopindex1 = 0, shopindex2 = 0, shopindex3 = 0;  // 0 in the first: no offers
    Int shopindex4 = 0, shopindex5 = 0, shopindex6 = 0;
    bool shop_perk_cursed = false;
    Int posi_birdcard = 0, nega_birdcard = 0;
    Int shoppillindex1 = 0, shoppillindex2 = 0;
    bool pill1_already_selected = false, pill2_already_selected = false;
    bool perk1_already_selected = false, perk2_already_selected = false;
    Int shopindexp1 = 0, shopindexp2 = 0, shopindexp3 = 0;
    Int shopindexevent = 0;
    Int shopindup1 = 0, shopindup2 = 0, shopindup3 = 0;
    std::string pool_index1, pool_index2;
    Int reroll_cost = 0, realshop_reroll_cost = 0;
    bool card_already_selected = false;  // always written false
    bool event_already_selected = false;
    bool pool_already_sel = false;
    bool shop_path_selected = false, card_path_selected = false;
    bool passive_screen_open = false;
    std::string select_upgrade_card_dictkey;
    Int select_upgrade_myindex = 0;
    bool card_already_upgraded = false;
    bool operator==(const ShopState&) const = default;
  };
  // The lookups check_ids asks; an empty one takes every id as known.
  struct IdLookups {
    std::function<bool(Int)> card;
    std::function<bool(Int)> card_type;
    std::function<bool(Int)> passive;
    std::function<bool(Int)> pill;
    std::function<bool(Int)> upgrade;
    std::function<bool(Int)> character;
    // The game's own catalogues.
    static IdLookups game();
  };
  // An id no catalogue knows, and the key it stands under.
  struct UnknownId {
    std::string key;
    std::string id;
    bool operator==(const UnknownId&) const = default;
  };

  // The file
  // The record as the run file's object: every key, with the written-in-place values
  // (see the source) and the balance flag. Nullopt, with a console error, when the
  // balance is not a number, so a broken run never replaces a good file.
  std::optional<Json> to_json() const;
  // The file's text: to_json's object encoded as one line, and a line break, written
  // without building the object (what every save writes). The second form writes the
  // values written in place of others into this record instead of a copy of it, and
  // leaves it spent: a save's record, made for the one write, is not copied whole.
  std::optional<std::string> to_text() const&;
  std::optional<std::string> to_text() &&;
  // The record a file's object stands for (after the codec's normalising). Never
  // fails: damaged values fall back with a console line naming `source`.
  static SaveLoader from_json(const Json& data, std::string_view source = "run file");
  // Writes the file atomically as one line of JSON and a line break; false, and the
  // old file left as it was, when the record cannot be written or the write failed.
  bool write(std::string_view path) const&;
  bool write(std::string_view path) &&;  // through to_text() &&
  // Writes a run file's text as write() does (its folder made when missing); false, with
  // a console error, when that fails.
  static bool write_text(std::string_view path, std::string_view text);
  // The file's record; nullopt, with a console error, when it is missing, cannot be
  // read or is not a JSON object.
  static std::optional<SaveLoader> read(std::string_view path);

  // Ids
  // Every id of the record that `lookups` does not know, each named on the console
  // once. The record keeps them; in play they stand as the catalogue's fallback.
  std::vector<UnknownId> check_ids(const IdLookups& lookups) const;

  bool operator==(const SaveLoader&) const = default;

  // Run set-up
  bool tutorial_enabled = false;  // always written false
  Int difficulty = 0;
  double alt_start_current_step = 0;
  // Money
  double balance = 1000;  // infinity for an infinite balance
  double total_value = 5000;
  double prev_total_value = 5000;
  double phase_start_value = 5000;
  double today_value_change = 0;  // always written 0
  // Life layer, first block
  double health = 50, sanity = 50, reputation = 50, excitement = 50;
  double max_health = 50, max_sanity = 50, max_reputation = 50, max_excitement = 50;
  Int level = 0, experience = 0, required_exp = 100;
  double health_modifier = 0, reputation_modifier = 0, excitement_modifier = 0, sanity_modifier = 0;
  Int phase = 1;
  bool phase_2_onready = false;
  Int day = 1, month = 9, age = 20;  // the life calendar's today_day, today_month, today_age
  // Run calendar and ticks
  Int today_rework_day = 1;
  Int victory_day = 0;  // 0: none saved (older files)
  Int today_rework_week = 1;
  Int today_hour = 9, today_minute = 25;
  Int day_end_hour = 16;
  Int start_tick = 5;
  double remaining_tick = 0;
  Int temp_tick = 0;  // always written 0
  // Life layer, second block
  double inflation = 5;
  double all_stat_modifier = -15;
  // Play time and camera
  double total_play_time = 0;
  double camera_pos_x = 0, camera_pos_y = 0;  // the run screen's camera_pos
  // Stocks
  std::vector<StockEntry> stock_data = {StockEntry{}};
  std::map<Int, StockNote> stocktooltip_dic;
  // The new year's event of the life layer
  bool new_year_event = false;
  // Counters and character
  Int game_count = 0;  // always written 0
  Int trade_count = 0;
  double trade_amount = 0;
  Int portrait_id = 0;
  Int playtime_sec = 0, playtime_min = 0, playtime_hr = 0;
  std::string playtime_total = "0:00";
  // Loans, bonus goal and leverage of the life layer
  Int loan_limit = 10000;
  double loan_limit_mult = 1;
  Int loaned_amount = 0;
  bool on_loan = false;
  Int loan_dur = 0;
  double loan_interest = 0.05, applied_loan_interest = 1.0;
  bool on_bonus = false;
  double bonus_goal = 0, bonus_reward = 0, bonus_reward_mult = 1.0;
  bool goal_reached = false;
  double leverage_rate = 1.0;
  Int leverage_level = 1;
  // Limits and modifiers of the day loop's life stats
  Int max_stock_current = 5;
  Int daily_excitement_modifier = 0, buy_stock_sanity_modifier = 0;
  // The life layer's other fields, which the run only keeps
  LifeLayer life;
  // Day loop state
  bool game_just_started = true;
  double bought_amount = 0;
  Int base_remaining_sells = 2, base_remaining_discards = 3;
  double start_balance = 1000;
  double total_assets = 0;
  double gain_percent = 0;
  Int remaining_sells = 2, remaining_discards = 3;
  bool phase_is_buy = true;
  Int remaining_rare_reroll = 100000000000000;
  Int base_max_card_count = 99999, max_card_count = 99999;
  double card_modif_mult = 1, card_modif_add = 0, card_modif_temp = 0;
  // Shop state
  bool start_pool = true;
  bool shop_loaded = false;
  ShopState shop;
  // Weekly target
  double week_due_debt = 1400;
  double week_debt_mult = 1.0;
  double early_week_debt_mult = 1.0;
  // Decks: objects of deck entries (index, stack, tags, level) under their deck keys
  Json full_deck = Json::object();
  Json current_remaining_deck = Json::object();
  Json current_trash_deck = Json::object();
  Json current_hand = Json::object();
  // Hand and card buttons
  IntList prev_played_cards;
  Int character_skill_id = 11;
  IntList all_skill_indexes;
  TextList all_skill_dickeys;
  Int skill_slot = 10;
  std::vector<CardButtonEntry> active_skills_data = {CardButtonEntry{}};
  // Passives
  IntList all_passive_indexes;
  Int passive_slot = 999;
  std::vector<PassiveEntry> passive_data;
  IntList prev_event_index = {EVENT_PLACEHOLDER};
  // Perks and pills
  IntList all_perk_indexes;
  Int max_perk = 3;
  IntList all_pill_indexes;
  Int max_pill = 2;
  Int perk_cd = 5, next_perk_cd = 5;
  Int pill_sell_price = 2;
  // Stock generation and stock choice
  Int div_min = 1, div_max = 5;
  std::string color1, color2, color3;
  Json stock_choice_dic = Json::object();
  // Custom-run options
  double cus_early_week_debt_mult = 0, cus_week_debt_mult = 0;
  bool cus_all_pool = false, cus_can_skip_card_sel = false, cus_stacking_balance = false,
       cus_fluid_target_based_on_balance = false, cus_deduct_balance = false,
       cus_short_sell = false;
  // Position and tokens
  Int bonus = 0;
  double lev_stack = 1;
  double share_stack = 0;  // reals: a fractional position is kept whole
  double asset_modifier = 0;
  double day_start_grand_total = 0;  // always written 0
  double tokens = 5;
  Int cards_selected_prevday = 0;
  Int marked_slot_2058 = NO_MARKED_SLOT;
  Int base_token_reward = 5;
  Int max_token_interest = 5;
  double base_lev_stack = 1;
  Int base_share_stack = 0;
  Int last_used_skill = 0;
  Int start_reroll_cost = 2, rare_reroll_cost = 5;
  // Shop chances and hand modification
  double rare_shop_chance = 15;
  double cursed_shop_chance = 5;
  Int base_hand_modify_cost = 0, hand_modify_cost = 0;
  // Trading limits
  double negative_buy_limit = 0;
  Int short_sell_is = 0;
  double short_sell_lev = 0;
  // Shop prices
  Int card_removal_cost = 5, card_upgrade_cost = 5;
  Int perk_buy_cost = 15;
  Int next_perk_stack = 1, base_perk_stack = 1;
  Int temp_additional_perk_cost = 0;
  Int pill_buy_cost = 3;
  // Rules, prices and counters of the day
  Int min_cards_for_combo = 4;
  Int skip_reward = 10, trade_reward = 0;
  double monkey_add = 0, monkey_mult = 1;
  Int base_skill_repeat_count = 0;
  Int sell_enabled = 1;
  double opening_price = 0;
  double week_start_price = 100;
  Int shorts_spawned_count = 0;
  Int add_count = 1;
  Int rot_cost = 3;
  Int free_hand_modif = 0;
  // Chart, card-type pools and end of run
  IntList seperator_days;
  IntList id_pool;
  TextList type_pool;
  bool has_won = false;
  bool is_endless = false;
  bool game_over_triggered = false;
  bool is_archived = false;
  Int archive_id = 0;
  std::string cur_version = default_version();

  // Keys of the file the record does not know (a newer game's), written back as read.
  Json extra = Json::object();

 private:
  static std::string default_version();
};

}  // namespace qm

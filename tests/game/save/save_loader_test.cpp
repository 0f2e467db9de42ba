// The saved-run record against its file: every key of the format written and read back
// unchanged over a table of run states, the values written in place of overflowed ones,
// the infinite balance, damaged values with their console lines, and ids no catalogue
// knows kept for the next save.
#include "game/save/save_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/catalogue/item_dic.h"
#include "game/save/save_json.h"
#include "game/save/save_loader_fields.h"

namespace qm {
namespace {

using Json = SaveLoader::Json;
using Int = SaveLoader::Int;
// Assigned to fields to stand for a sum that overflowed. JSON has no spelling for infinity, so a
// test that sets it expects some other value in the file, except for the balance, which also gets
// a flag and reads back as infinity.
constexpr double INF = std::numeric_limits<double>::infinity();
// Tests that go through the disk share this path, so a second write within one test replaces the
// first file. A test that needs the earlier contents must read them before it writes again.
const std::string SLOT = "save1/savejson1.save";

// Every top-level key of the run file.
const std::vector<std::string> RUN_FILE_KEYS = {
    "tutorial_enabled",
    "difficulty",
    "alt_start_current_step",
    "balance",
    "total_value",
    "prev_total_value",
    "phase_start_value",
    "today_value_change",
    "health",
    "sanity",
    "reputation",
    "excitement",
    "max_health",
    "max_sanity",
    "max_reputation",
    "max_excitement",
    "level",
    "experience",
    "required_exp",
    "experience_mult",
    "active_skills",
    "max_skill_reroll_count",
    "skill_reroll_count",
    "love_level",
    "home_level",
    "car_level",
    "job_level",
    "health_modifier",
    "reputation_modifier",
    "excitement_modifier",
    "sanity_modifier",
    "phase",
    "phase_2_onready",
    "day",
    "month",
    "age",
    "today_rework_day",
    "victory_day",
    "today_rework_week",
    "today_hour",
    "today_minute",
    "day_end_hour",
    "start_tick",
    "remaining_tick",
    "temp_tick",
    "age_effects_updated",
    "inflation",
    "all_stat_modifier",
    "total_play_time",
    "camera_pos_x",
    "camera_pos_y",
    "stock_data",
    "stocktooltip_dic",
    "events_data",
    "last_mail_month",
    "new_year_event",
    "bought_array",
    "game_count",
    "trade_count",
    "trade_amount",
    "portrait_id",
    "playtime_sec",
    "playtime_min",
    "playtime_hr",
    "playtime_total",
    "loan_limit",
    "loan_limit_mult",
    "loaned_amount",
    "on_loan",
    "loan_dur",
    "loan_interest",
    "applied_loan_interest",
    "on_bonus",
    "bonus_goal",
    "bonus_reward",
    "bonus_reward_mult",
    "goal_reached",
    "leverage_rate",
    "leverage_level",
    "shorts_enabled",
    "sixth_sense_enabled",
    "rush_skill_enabled",
    "second_wind_enabled",
    "sixth_sense_value",
    "crit_counter",
    "second_wind_month",
    "second_wind_year",
    "second_wind_distance",
    "skill_bullet_dodge_rate",
    "vantrel_rate",
    "luck",
    "discount_rate",
    "max_stock_current",
    "expense",
    "income",
    "buffed_count",
    "daily_excitement_modifier",
    "buy_stock_sanity_modifier",
    "skill_bullet_dodge_1_enabled",
    "vantrel_1_enabled",
    "remaining_full_charge_count",
    "track_ownership_dur",
    "specialist_enabled",
    "stability_enabled",
    "dividend_mult",
    "income_mult",
    "add_income",
    "skill_volatile",
    "skill_volatile_rate",
    "consilience",
    "time_slip_mult",
    "objective_mult",
    "profit_health_boost",
    "profit_sanity_boost",
    "profit_reputation_boost",
    "profit_excitement_boost",
    "profit_income_boost",
    "profit_health_boost_month",
    "profit_health_boost_year",
    "profit_sanity_boost_month",
    "profit_sanity_boost_year",
    "profit_reputation_boost_month",
    "profit_reputation_boost_year",
    "profit_excitement_boost_month",
    "profit_excitement_boost_year",
    "profit_income_boost_month",
    "profit_income_boost_year",
    "year_objective_amount",
    "year_objective_percent",
    "year_objective_reward",
    "year_objective_penalty",
    "sp",
    "loanlimit_lv",
    "loanlimit_lv_max",
    "reroll_lv",
    "reroll_lv_max",
    "health_lv",
    "health_lv_max",
    "sanity_lv",
    "sanity_lv_max",
    "reputation_lv",
    "reputation_lv_max",
    "excitement_lv",
    "excitement_lv_max",
    "luck_lv",
    "luck_lv_max",
    "income_lv",
    "income_lv_max",
    "deflation_lv",
    "deflation_lv_max",
    "charge_lv",
    "charge_lv_max",
    "game_just_started",
    "bought_amount",
    "base_remaining_sells",
    "base_remaining_discards",
    "start_balance",
    "total_assets",
    "gain_percent",
    "remaining_sells",
    "remaining_discards",
    "phase_is_buy",
    "remaining_rare_reroll",
    "base_max_card_count",
    "max_card_count",
    "card_modif_mult",
    "card_modif_add",
    "card_modif_temp",
    "start_pool",
    "shop_loaded",
    "already_upgraded",
    "shopindex1",
    "shopindex6",
    "shopindex2",
    "shopindex3",
    "shopindex4",
    "shopindex5",
    "shop_perk_cursed",
    "posi_birdcard",
    "nega_birdcard",
    "shoppillindex1",
    "shoppillindex2",
    "pill1_already_selected",
    "pill2_already_selected",
    "perk1_already_selected",
    "perk2_already_selected",
    "shopindexp1",
    "shopindexp2",
    "shopindexp3",
    "shopindexevent",
    "shopindup1",
    "shopindup2",
    "shopindup3",
    "pool_index1",
    "pool_index2",
    "reroll_cost",
    "realshop_reroll_cost",
    "card_already_selected",
    "event_already_selected",
    "pool_already_sel",
    "shop_path_selected",
    "card_path_selected",
    "passive_screen_open",
    "select_upgrade_card_dictkey",
    "select_upgrade_myindex",
    "card_already_upgraded",
    "week_due_debt",
    "week_debt_mult",
    "early_week_debt_mult",
    "full_deck",
    "current_remaining_deck",
    "current_trash_deck",
    "current_hand",
    "prev_played_cards",
    "character_skill_id",
    "all_skill_indexes",
    "all_skill_dickeys",
    "skill_slot",
    "active_skills_data",
    "all_passive_indexes",
    "passive_slot",
    "passive_data",
    "prev_event_index",
    "all_perk_indexes",
    "max_perk",
    "all_pill_indexes",
    "max_pill",
    "perk_cd",
    "next_perk_cd",
    "pill_sell_price",
    "div_min",
    "div_max",
    "color1",
    "color2",
    "color3",
    "stock_choice_dic",
    "cus_early_week_debt_mult",
    "cus_week_debt_mult",
    "cus_all_pool",
    "cus_can_skip_card_sel",
    "cus_stacking_balance",
    "cus_fluid_target_based_on_balance",
    "cus_deduct_balance",
    "cus_short_sell",
    "bonus",
    "lev_stack",
    "share_stack",
    "asset_modifier",
    "day_start_grand_total",
    "tokens",
    "cards_selected_prevday",
    "marked_slot_2058",
    "base_token_reward",
    "max_token_interest",
    "base_lev_stack",
    "base_share_stack",
    "last_used_skill",
    "start_reroll_cost",
    "rare_reroll_cost",
    "rare_shop_chance",
    "cursed_shop_chance",
    "base_hand_modify_cost",
    "hand_modify_cost",
    "negative_buy_limit",
    "short_sell_is",
    "short_sell_lev",
    "card_removal_cost",
    "card_upgrade_cost",
    "perk_buy_cost",
    "next_perk_stack",
    "base_perk_stack",
    "temp_additional_perk_cost",
    "pill_buy_cost",
    "min_cards_for_combo",
    "skip_reward",
    "trade_reward",
    "monkey_add",
    "monkey_mult",
    "base_skill_repeat_count",
    "sell_enabled",
    "opening_price",
    "week_start_price",
    "shorts_spawned_count",
    "add_count",
    "rot_cost",
    "free_hand_modif",
    "seperator_days",
    "id_pool",
    "type_pool",
    "has_won",
    "is_endless",
    "game_over_triggered",
    "is_archived",
    "archive_id",
    "cur_version",
    "balance_infinite",
};

// ---- Building run states ----

Json card(Int index, double stack = 0, Int level = 0, Json tags = Json::object()) {
  // Builds a deck entry in the shape the decks store. card(1000) gives index 1000, stack 0.0,
  // empty tags and level 0. The stack is a double even when a whole number is passed, so it is
  // written as a real, which the byte-for-byte tests depend on.
  return Json{{"index", index}, {"stack", stack}, {"tags", std::move(tags)}, {"level", level}};
}

// A run on its first day with a six-card deck, on which the richer states below are built. The
// pools, decks and passive need ids the catalogue knows, because a later test requires check_ids
// to find nothing unknown in this state.
SaveLoader fresh_run(Int character) {
  SaveLoader r;
  r.portrait_id = character;
  r.difficulty = 1;
  r.cur_version = "VERSION 1.5";
  r.id_pool = {0, 1, 2};
  r.type_pool = {"4", "8", "9"};
  // Deck keys are numbers held as text. Odd keys get card 101 and even keys card 201, so "3" is a
  // 101 and "4" a 201; mid_week lists its hand by these pairs.
  for (Int key = 1; key <= 6; ++key)
    r.full_deck[std::to_string(key)] = card(key % 2 ? 101 : 201, 1);
  r.current_remaining_deck = r.full_deck;
  // This id is above 2147483647, so reading it through a signed 32-bit integer would change it.
  // Indexing entry 0 works without adding a stock because a new record already holds one.
  r.stock_data[0].rand_id = 4242424242;
  r.stock_data[0].stock_id = 1001;
  r.stock_data[0].stock_name = "QUILL HOLDINGS";
  r.stock_data[0].symbol = "QLH";
  r.all_passive_indexes = {2001};
  r.passive_data = {SaveLoader::PassiveEntry{1, 0, 4, 1}};
  return r;
}

// The usual starting record for the tests below. Several of them name its contents directly: card
// "88", the four card buttons, the notes at 0 and 4 and the exact play time. Changing one of these
// means changing the expectations that quote it.
SaveLoader mid_week() {
  SaveLoader r = fresh_run(3);
  r.game_just_started = false;
  r.start_pool = false;
  r.today_rework_day = 8;
  r.today_rework_week = 2;
  r.today_hour = 11;
  r.today_minute = 5;
  r.remaining_tick = 2.5;
  r.balance = 1834.125;
  r.tokens = 17.5;
  r.lev_stack = 1.5;
  r.share_stack = 12.7;  // a fractional position stays fractional
  r.rare_shop_chance = 15.5;
  r.asset_modifier = -0.5;
  r.negative_buy_limit = 250.75;
  r.phase_is_buy = false;
  r.bought_amount = 1520.25;
  // A negative key checks that deck keys are kept as text and are not taken as positions.
  r.full_deck["-7"] = card(1000);
  // The one card with a fractional stack, a level and filled tags, one tag whole and one real.
  // Tests damage or extend it by its key "88", so both the key and the "bonus" tag must stay.
  r.full_deck["88"] = card(1101, 2.25, 2, Json{{"dayplayed", 7}, {"bonus", 0.5}});
  r.current_trash_deck = Json{{"1", r.full_deck["1"]}, {"2", r.full_deck["2"]}};
  // The full deck now has eight cards: "1" to "6", "-7" and "88". Taking out the two discards
  // leaves six, and the three cards in the hand are still among them, which is the rule the run's
  // own save follows.
  r.current_remaining_deck = r.full_deck;
  r.current_remaining_deck.erase("1");
  r.current_remaining_deck.erase("2");
  r.current_hand =
      Json{{"3", r.full_deck["3"]}, {"4", r.full_deck["4"]}, {"88", r.full_deck["88"]}};
  // This list and the next run in parallel: key "3" holds card 101, "4" holds 201 and "88" holds
  // 1101. A change to one needs the matching change in the other and in current_hand.
  r.all_skill_indexes = {101, 201, 1101};
  r.all_skill_dickeys = {"3", "4", "88"};
  // Four entries for a hand of three, since the character card has an entry of its own. Only the
  // last is filled, so its myindex of 1101 shows whether positions survive the file.
  r.active_skills_data.resize(4);
  r.active_skills_data[3] = {0.75, 2, 2.25, 0.5, 2, 1101, {4}, 8, true, true};
  r.prev_played_cards = {101, 201, 101};
  r.seperator_days = {31, 36, 41};
  // The notes sit at 0 and 4 with a gap between them. Writing them by position would turn 4 into
  // 1, which the key check on stocktooltip_dic would catch.
  r.stocktooltip_dic[0] = {"RUMOUR", "Prices may jump.", 3};
  r.stocktooltip_dic[4] = {"EARNINGS", "Report due.", 30};
  r.all_pill_indexes = {1, 2};
  r.prev_event_index = {10000, 10003};
  // Seventeen significant digits, as many as a double can need. A writer that rounds to fewer
  // would fail the exact comparisons made on this field.
  r.total_play_time = 1234.5678901234567;
  // The three play time fields agree with each other: 1234 seconds are 20 whole minutes and 34
  // seconds, shown as "0:20".
  r.playtime_sec = 1234;
  r.playtime_min = 20;
  r.playtime_total = "0:20";
  return r;
}

// The victory day itself, with the shop open and partly used. It gives the shop fields values away
// from their defaults, so a shop that is not saved or not read back shows up in the round trip.
SaveLoader last_day() {
  SaveLoader r = mid_week();
  r.today_rework_day = 30;
  r.today_rework_week = 6;
  r.victory_day = 30;
  r.shop_loaded = true;
  r.shop.shopindex1 = 101;
  r.shop.shopindex2 = 1101;
  r.shop.shopindex6 = 201;
  r.shop.shoppillindex1 = 2;
  r.shop.shopindexp1 = 2001;
  r.shop.pool_index1 = "4";
  r.shop.pool_index2 = "8";
  r.shop.reroll_cost = 3;
  r.shop.shop_path_selected = true;
  // The card picked for an upgrade is named twice, by its deck key and by its card id. The two
  // must agree: key "88" holds card 1101 in the deck taken over from mid_week.
  r.shop.select_upgrade_card_dictkey = "88";
  r.shop.select_upgrade_myindex = 1101;
  r.shop.card_already_upgraded = true;
  r.shop.pill1_already_selected = true;
  return r;
}

// A won run played on past its victory day, on day 34 against a victory day of 30. The balance of
// 9.5e12 is far beyond 32 bits yet finite, so it must be stored as it is and without the infinite
// flag.
SaveLoader endless() {
  SaveLoader r = last_day();
  r.shop_loaded = false;
  // Clearing the flag alone would leave last_day's offers in the record. A run saved during a day
  // has shop_loaded false together with an empty shop, so both are reset here.
  r.shop = {};
  r.today_rework_day = 34;
  r.has_won = true;
  r.is_endless = true;
  r.balance = 9.5e12;
  return r;
}

// Keeps the rest of mid_week unchanged, so a difference after the round trip can only come from
// how the balance is stored. The file holds a finite number plus balance_infinite, and reading has
// to join the two back into infinity.
SaveLoader infinite_balance() {
  SaveLoader r = mid_week();
  r.balance = INF;
  return r;
}

// Every field of the record away from its new-run value, each a value of its own, so
// a field the file drops or mixes up with another shows.
struct Filler {
  // One counter for the whole record, nested entries included, since fill passes this same object
  // on. Two numbers therefore do not repeat, and swapped fields cannot compare equal by chance.
  Int n = 0;
  // The overload is picked by the field's type; the key is not used. The references are not const,
  // so a field of a type with no overload here stops the build instead of being skipped.
  void operator()(const char*, Int& f) { f = ++n; }
  // The added 0.125 is exact in binary, so the value survives the text unchanged. It also shows up
  // a real that is handled as an integer: 5.125 would come back as 5.
  void operator()(const char*, double& f) { f = static_cast<double>(++n) + 0.125; }
  // A flag has only two values, so the one way to move it off its default is to turn it round. Two
  // swapped flags with the same default therefore go unnoticed, unlike swapped numbers.
  void operator()(const char*, bool& f) { f = !f; }
  void operator()(const char*, std::string& f) { f = "text " + std::to_string(++n); }
  // Braced lists are evaluated from left to right, so with n at 4 this gives {5, -6}. The negative
  // number also checks that signs are kept.
  void operator()(const char*, SaveLoader::IntList& f) { f = {++n, -(++n)}; }
  void operator()(const char*, SaveLoader::TextList& f) { f = {std::to_string(++n), "x"}; }
  // Free-form fields get the shape of a deck, because the reader drops a deck entry that has no
  // "index". With n at 4 the keys are "5" and "-6".
  void operator()(const char*, Json& f) {
    f = Json{{std::to_string(++n), card(101, 0.5, 1, Json{{"dayplayed", 2}})},
             {std::to_string(-(++n)), card(1000)}};
  }
  // Replaces whatever the list held by default with two entries and fills them one after the
  // other. Two are needed to show entries that are swapped or written over each other; later tests
  // also index entry 1 of such a list.
  template <class Entry>
  void operator()(const char*, std::vector<Entry>& f) {
    f.assign(2, Entry{});
    for (Entry& e : f) fill(e);
  }
  // Clears the defaults and uses keys 2 and 7, which are no positions, so a map written as a plain
  // list would not read back equal. The byte-for-byte test adds to note 2 and relies on it being
  // there.
  void operator()(const char*, std::map<Int, SaveLoader::StockNote>& f) {
    f.clear();
    fill(f[2]);
    fill(f[7]);
  }
  // Hands the filler itself to the visitor of this entry type, which calls back into the overloads
  // above for each field. An entry type that is new to the record needs its own line here.
  void fill(SaveLoader::StockEntry& e) { save_loader_fields::visit_stock(e, *this); }
  void fill(SaveLoader::StockNote& e) { save_loader_fields::visit_note(e, *this); }
  void fill(SaveLoader::EventEntry& e) { save_loader_fields::visit_event(e, *this); }
  void fill(SaveLoader::CardButtonEntry& e) { save_loader_fields::visit_card_button(e, *this); }
  void fill(SaveLoader::PassiveEntry& e) { save_loader_fields::visit_passive(e, *this); }
};

// Fills the record first and then puts back the fields that cannot take a free value. The order
// matters, since the visitor would overwrite anything set before it. A new field with a range or a
// fixed written value belongs in the second part, or the round trip fails on it.
SaveLoader every_field_set() {
  SaveLoader r;
  Filler filler;
  save_loader_fields::visit_record(r, filler);
  // The values the file always holds, and the fields with a range.
  r.tutorial_enabled = false;
  // The writer stores 0 for this field and the next three whatever the record holds. A filled-in
  // value such as 7 would come back as 0 and count as a difference.
  r.today_value_change = 0;
  r.day_start_grand_total = 0;
  r.temp_tick = 0;
  r.game_count = 0;
  // Written as 10 in any case, so another level cap would not read back equal.
  r.life.loanlimit_lv_max = 10;
  r.shop.card_already_selected = false;
  // The counter's value could lie outside the accepted range, and the reader would then fall back
  // to the default with a console line. The hours and minutes below are set for the same reason;
  // an hour of 30, for one, is refused.
  r.difficulty = 10;
  r.today_hour = 15;
  r.today_minute = 59;
  r.day_end_hour = 16;
  return r;
}

// ---- Comparing ----

// Field by field through the file's own keys, so a failure names the key.
void expect_same(const SaveLoader& got, const SaveLoader& want) {
  // to_json gives nothing when the balance is NaN, so neither record may have such a balance here.
  const Json a = *got.to_json();
  const Json b = *want.to_json();
  for (const auto& [key, value] : b.items()) {
    // Asking with a null default makes a missing key fail under its own name instead of throwing.
    // The loop runs over the wanted record's keys, so the size check after it is what finds keys
    // that only the other side has.
    EXPECT_EQ(a.value(key, Json()), value) << "key " << key;
  }
  EXPECT_EQ(a.size(), b.size());
  // Needed beside the key comparison: some fields are written as a fixed value whatever they hold,
  // so two records can differ and still produce equal files.
  EXPECT_TRUE(got == want);
  EXPECT_EQ(std::isinf(got.balance), std::isinf(want.balance));
}

// gtest builds a new fixture object for each test, so data_ is made afresh each time and one test
// does not depend on files another has written.
class SaveLoaderTest : public ::testing::Test {
 protected:
  eng::TempDataDir data_;
};

// ---- Format ----

TEST_F(SaveLoaderTest, TheFileHoldsEveryKeyOfTheFormatAndNoOther) {
  // Starts from a new record, so the format's keys must be there even when nothing has happened in
  // the run. A field added to the record has to be added to RUN_FILE_KEYS too; since sets are
  // compared, its place in the table does not matter.
  const Json file = *SaveLoader{}.to_json();
  std::set<std::string> written;
  for (const auto& [key, value] : file.items()) written.insert(key);
  EXPECT_EQ(written, std::set<std::string>(RUN_FILE_KEYS.begin(), RUN_FILE_KEYS.end()));

  const std::vector<std::pair<const char*, std::set<std::string>>> entries = {
      {"stock_data",
       {"stock_id",
        "rand_id",
        "stock_day",
        "price_multiplier",
        "stock_name",
        "symbol",
        "stock_color",
        "amount_bought",
        "shares",
        "avg_cost",
        "equity",
        "total_return",
        "owned_dur",
        "prev_close",
        "last_save_day_index",
        "last_stock_data_dic_index",
        "sector",
        "dividend",
        "mytrait",
        "next_close",
        "paststandardclose",
        "standardclose",
        "base_volatility"}},
      {"active_skills_data",
       {"remaining_cd", "remaining_trigger_time", "stack", "temp_stack", "level", "myindex", "id",
        "last_trigger_day", "is_locked", "already_drawn"}},
  };
  for (const auto& [list, keys] : entries) {
    std::set<std::string> got;
    // The file is const here, so [] cannot create a missing key and entry "0" has to exist. That
    // holds because a new record already has one stock and one card button.
    for (const auto& [key, value] : file[list]["0"].items()) got.insert(key);
    EXPECT_EQ(got, keys) << list;
  }
  // The remaining entry kinds need a record that has some. mid_week supplies the passive and the
  // notes, and an event is put in by hand.
  SaveLoader r = mid_week();
  r.life.active_events = {SaveLoader::EventEntry{}};
  const Json more = *r.to_json();
  auto keys_of = [](const Json& o) {
    std::set<std::string> got;
    for (const auto& [key, value] : o.items()) got.insert(key);
    return got;
  };
  EXPECT_EQ(keys_of(more["events_data"]["0"]),
            (std::set<std::string>{"event_id", "duration", "choice_numb", "already_triggered",
                                   "personal_var"}));
  EXPECT_EQ(keys_of(more["passive_data"]["0"]),
            (std::set<std::string>{"stack", "alt_stack", "sellprice", "perk_count"}));
  // Notes are keyed by their own map keys. Numbered by position, these two would be "0" and "1".
  EXPECT_EQ(keys_of(more["stocktooltip_dic"]), (std::set<std::string>{"0", "4"}));
  EXPECT_EQ(keys_of(more["stocktooltip_dic"]["4"]),
            (std::set<std::string>{"title", "desc", "duration"}));
}

TEST_F(SaveLoaderTest, TheFileIsOneLineOfJsonAndALineBreakInItsSlotFolder) {
  ASSERT_TRUE(mid_week().write(SLOT));
  const eng::TextRead text = eng::read_text(SLOT);
  ASSERT_TRUE(text.ok());
  ASSERT_FALSE(text.text.empty());
  EXPECT_EQ(text.text.back(), '\n');
  // The first line break found is also the last character, which proves that there is exactly one
  // and that a break inside a text would have to be escaped.
  EXPECT_EQ(text.text.find('\n'), text.text.size() - 1);
  EXPECT_TRUE(SaveJson::parse(text.text).is_object());
  // Positional dictionaries are keyed 0, 1, ...; the hand's buttons in order.
  const Json file = SaveJson::parse(text.text);
  // The fourth entry of the list has become key "3", so the text of the key carries the position.
  EXPECT_EQ(file["active_skills_data"]["3"]["myindex"], 1101);
  EXPECT_EQ(file["stock_data"]["0"]["rand_id"], 4242424242);
}

// ---- Round trip ----

TEST_F(SaveLoaderTest, EveryRunStateReadsBackEqualFieldByField) {
  // Each state is written and read under its own trace, so a failure names the state and then the
  // key. A new kind of run state belongs in this list, which is where reading back is checked in
  // full.
  std::vector<std::pair<std::string, SaveLoader>> states = {
      {"new run", SaveLoader{}},
      {"fresh", fresh_run(1)},
      {"mid-week", mid_week()},
      {"last day, shop open", last_day()},
      {"a night's shop on its card choice",
       [] {
         SaveLoader r = last_day();
         r.shop.shop_path_selected = false;
         r.shop.card_path_selected = true;
         return r;
       }()},
      {"endless", endless()},
      {"infinite balance", infinite_balance()},
      {"every field set", every_field_set()},
  };
  // Goes through characters 1 to 12 with skill ids 11 to 22, so the two numbers differ in each
  // record and cannot be taken for one another.
  for (Int character = 1; character <= 12; ++character) {
    SaveLoader r = mid_week();
    r.portrait_id = character;
    r.character_skill_id = 10 + character;
    states.push_back({"character " + std::to_string(character), r});
  }
  for (const auto& [what, state] : states) {
    SCOPED_TRACE(what);
    eng::LogCapture log;
    ASSERT_TRUE(state.write(SLOT));
    const std::optional<SaveLoader> back = SaveLoader::read(SLOT);
    ASSERT_TRUE(back.has_value());
    expect_same(*back, state);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Read and written again, the file holds the same values.
    const Json first = SaveJson::parse(eng::read_text(SLOT).text);
    // Written over the same path, which is why the first contents were parsed beforehand. This
    // catches a value that reads back equal but is stored differently the second time.
    ASSERT_TRUE(back->write(SLOT));
    EXPECT_TRUE(SaveJson::parse(eng::read_text(SLOT).text) == first);
  }
}

// The comparisons are exact on purpose. 0.1 + 0.2 is 0.30000000000000004 as a double; written with
// fewer digits it would come back as 0.3 and fail, where a comparison with a tolerance would pass.
TEST_F(SaveLoaderTest, RealsKeepEveryDigitAndFractionalFieldsStayReal) {
  SaveLoader r = mid_week();
  r.tokens = 0.1 + 0.2;
  r.card_modif_mult = 1.0 / 3.0;
  r.health = 47.5;
  ASSERT_TRUE(r.write(SLOT));
  const SaveLoader back = *SaveLoader::read(SLOT);
  EXPECT_EQ(back.tokens, 0.1 + 0.2);
  EXPECT_EQ(back.card_modif_mult, 1.0 / 3.0);
  EXPECT_EQ(back.total_play_time, 1234.5678901234567);
  EXPECT_EQ(back.share_stack, 12.7);
  EXPECT_EQ(back.rare_shop_chance, 15.5);
  EXPECT_EQ(back.asset_modifier, -0.5);
  EXPECT_EQ(back.negative_buy_limit, 250.75);
  EXPECT_EQ(back.health, 47.5);
}

TEST_F(SaveLoaderTest, TheVictoryDayIsSavedAndReadBack) {
  SaveLoader r = mid_week();
  r.victory_day = 40;  // set by a passive; a reload must not lose it
  // Goes through text and not just from one Json to another, so the number has to survive encoding
  // and parsing as it does in a real file.
  const SaveLoader back = SaveLoader::from_json(SaveJson::parse(SaveJson::encode(*r.to_json())));
  EXPECT_EQ(back.victory_day, 40);
  // An older file wrote 0: "none saved", for the run screen to keep its own.
  EXPECT_EQ(SaveLoader::from_json(Json{{"victory_day", 0}}).victory_day, 0);
}

TEST_F(SaveLoaderTest, KeysOfANewerGameAreKeptAndWrittenBack) {
  Json file = *mid_week().to_json();
  // Puts a key nobody reads at each of four levels: the file, a stock, a card button and a card in
  // the deck. The reader has to carry each one along, or a run opened and saved again would lose
  // it.
  file["future_key"] = Json{{"a", 1.5}};
  file["stock_data"]["0"]["future_trait_power"] = 3.25;
  file["active_skills_data"]["3"]["glow"] = true;
  file["full_deck"]["88"]["future_flag"] = "on";
  const SaveLoader back = SaveLoader::from_json(SaveJson::parse(SaveJson::encode(file)));
  const Json again = *back.to_json();
  EXPECT_EQ(again["future_key"], file["future_key"]);
  EXPECT_EQ(again["stock_data"]["0"]["future_trait_power"], 3.25);
  EXPECT_EQ(again["active_skills_data"]["3"]["glow"], true);
  EXPECT_EQ(again["full_deck"]["88"]["future_flag"], "on");
}

// Saves one after another keep their deck entries' texts: a card changed in a way that
// compares equal but is written otherwise must still be written as it now stands.
TEST_F(SaveLoaderTest, ASaveAfterAnotherWritesEachCardAsItNowStands) {
  SaveLoader record = mid_week();
  ASSERT_TRUE(record.full_deck.is_object() && !record.full_deck.empty());
  // Copied into a string of its own, because the last change erases this card and an iterator to
  // it would no longer be valid.
  const std::string card = record.full_deck.begin().key();
  // The changes build on one another, and each is compared with what the save before it left
  // behind. In Json 0.0 equals -0.0 and 1 equals 1.0, though they are written differently, so
  // reusing a text because the values compare equal would give the wrong bytes. Their order is
  // therefore part of the test.
  const std::vector<std::pair<const char*, std::function<void(Json&)>>> changes = {
      {"as it was", [](Json&) {}},
      {"stack 0.0 to -0.0", [](Json& c) { c["stack"] = -0.0; }},
      {"stack back to 0.0", [](Json& c) { c["stack"] = 0.0; }},
      {"level 1 as an integer", [](Json& c) { c["level"] = 1; }},
      {"level 1 as a real", [](Json& c) { c["level"] = 1.0; }},
      {"tags in another order", [](Json& c) { c["tags"] = Json{{"b", 1}, {"a", 2}}; }},
      {"tags in the first order", [](Json& c) { c["tags"] = Json{{"a", 2}, {"b", 1}}; }},
      {"an infinite stack", [](Json& c) { c["stack"] = INF; }},
      {"a finite stack again", [](Json& c) { c["stack"] = 2.5; }},
      {"card gone", [](Json&) {}},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    if (std::string_view(what) == "card gone") {
      // The removal has to be the last change: applying another afterwards would put the card back
      // through [] as an entry with almost nothing in it.
      record.full_deck.erase(card);
    } else {
      change(record.full_deck[card]);
    }
    eng::LogCapture log;
    // The dictionary built by to_json is the yardstick, and to_text must match it byte for byte
    // with the line break added.
    EXPECT_EQ(*record.to_text(), SaveJson::encode(*record.to_json()) + "\n");
  }
}

// Saves one after another keep each field's text where its value is unchanged: every
// change of a field, also one that compares equal but is written otherwise, must be
// written as it now stands, and a value written in place of another named every time.
TEST_F(SaveLoaderTest, ASaveAfterAnotherWritesEachFieldAsItNowStands) {
  using Change = std::function<void(SaveLoader&)>;
  // One record lives through the whole list and gathers the changes, so each save differs from the
  // one before by a single step. That way a text kept too long shows at the very step that should
  // have replaced it.
  SaveLoader record = mid_week();
  // Captured by reference in the last change, so it has to outlive the thread that runs the
  // changes; the join at the end sees to that.
  SaveLoader other = fresh_run(1);
  const std::vector<std::pair<const char*, Change>> changes = {
      {"an empty discard pile", [](SaveLoader& r) { r.current_trash_deck = Json::object(); }},
      {"as it was", [](SaveLoader&) {}},
      {"as it was again", [](SaveLoader&) {}},
      {"a card played", [](SaveLoader& r) { r.current_trash_deck["3"] = r.full_deck["3"]; }},
      {"a card drawn into the hand", [](SaveLoader& r) { r.current_hand["5"] = r.full_deck["5"]; }},
      {"that card's stack -0.0 in the hand alone",
       [](SaveLoader& r) { r.current_hand["5"]["stack"] = -0.0; }},
      {"the hand in another order",
       [](SaveLoader& r) {
         Json hand = Json::object();
         for (auto it = r.current_hand.rbegin(); it != r.current_hand.rend(); ++it)
           hand[it.key()] = it.value();
         r.current_hand = hand;
       }},
      {"an integer", [](SaveLoader& r) { r.trade_count += 3; }},
      {"tokens 0.0 to -0.0", [](SaveLoader& r) { r.tokens = -0.0; }},
      {"tokens back to 0.0", [](SaveLoader& r) { r.tokens = 0.0; }},
      {"infinite tokens", [](SaveLoader& r) { r.tokens = INF; }},
      {"infinite tokens again", [](SaveLoader&) {}},
      {"finite tokens", [](SaveLoader& r) { r.tokens = 7.5; }},
      {"a switch", [](SaveLoader& r) { r.on_loan = !r.on_loan; }},
      {"a text", [](SaveLoader& r) { r.playtime_total = "1:02"; }},
      {"a list of numbers", [](SaveLoader& r) { r.all_pill_indexes.push_back(3001); }},
      {"a list of texts", [](SaveLoader& r) { r.type_pool.push_back("12"); }},
      {"the shop's reroll price", [](SaveLoader& r) { r.shop.reroll_cost += 1; }},
      {"a stock's shares 0.0 to -0.0", [](SaveLoader& r) { r.stock_data[0].shares = -0.0; }},
      {"a stock's newer key", [](SaveLoader& r) { r.stock_data[0].extra["power"] = 1; }},
      {"that key as a real", [](SaveLoader& r) { r.stock_data[0].extra["power"] = 1.0; }},
      {"a stock's infinite equity", [](SaveLoader& r) { r.stock_data[0].equity = INF; }},
      {"a stock added", [](SaveLoader& r) { r.stock_data.push_back(r.stock_data[0]); }},
      {"a card button's ids", [](SaveLoader& r) { r.active_skills_data[0].id.push_back(9); }},
      {"another card button's stack -0.0", [](SaveLoader& r) { r.active_skills_data[2].stack = -0.0; }},
      {"a card button gone", [](SaveLoader& r) { r.active_skills_data.pop_back(); }},
      {"the last card button's lock", [](SaveLoader& r) { r.active_skills_data.back().is_locked ^= true; }},
      {"a note", [](SaveLoader& r) { r.stocktooltip_dic[4] = {"title", "desc", 12}; }},
      {"an event", [](SaveLoader& r) { r.life.active_events.emplace_back(); }},
      {"a passive's stack", [](SaveLoader& r) { r.passive_data[0].stack = 2; }},
      {"the stock choice", [](SaveLoader& r) { r.stock_choice_dic["0"] = Json{{"a", 1}}; }},
      {"a deck's infinite stack",
       [](SaveLoader& r) { r.current_hand["1"] = Json{{"index", 101}, {"stack", INF}}; }},
      {"a deck's finite stack",
       [](SaveLoader& r) { r.current_hand["1"] = Json{{"index", 101}, {"stack", 1.5}}; }},
      {"keys of a newer game", [](SaveLoader& r) { r.extra["future_key"] = 1; }},
      {"a change beside them", [](SaveLoader& r) { r.trade_count += 1; }},
      {"those keys gone", [](SaveLoader& r) { r.extra = Json::object(); }},
      {"a change after them", [](SaveLoader& r) { r.level += 1; }},
      {"another run saved between", [&other](SaveLoader& r) {
         // Makes another run's text on the same thread just before this record is saved again. The
         // result is dropped, because only the effect on what the thread has kept matters: nothing
         // of the other run may appear in the next text.
         other.to_text();
         r.day += 1;
       }},
  };
  // On a thread of its own: its first save finds nothing kept yet.
  std::thread([&] {
    for (const auto& [what, change] : changes) {
      SCOPED_TRACE(what);
      change(record);
      eng::LogCapture log;
      // Encoding through to_json gives the expected bytes and, at the same time, the expected
      // number of console lines, which is counted before the log is cleared. With infinite tokens
      // the line is due again on the second save, even though the value has not changed.
      const std::string encoded = SaveJson::encode(*record.to_json()) + "\n";
      const std::size_t dictionary_lines = log.lines().size();
      // First the ordinary call, then the one on a moved record, which may use up its contents.
      // The second follows directly on the first, so it also meets an unchanged record.
      for (const bool spent : {false, true}) {
        log.clear();
        // A new copy each time, since the spent form may leave its record emptied. The original
        // has to stay whole for the changes still to come.
        SaveLoader copy = record;
        EXPECT_EQ(*(spent ? std::move(copy).to_text() : copy.to_text()), encoded) << spent;
        EXPECT_EQ(log.lines().size(), dictionary_lines) << spent;
      }
    }
  }).join();
}

// Every save writes the text directly; it must be the dictionary's encoding, byte for byte.
TEST_F(SaveLoaderTest, TheWrittenTextIsTheEncodedDictionaryByteForByte) {
  // The extra keys below include names the format already uses: "balance" and the infinite flag at
  // the top, and "symbol" in a stock. The text must contain each of them once, with the field's
  // value and not the extra one.
  SaveLoader newer = every_field_set();
  newer.extra = Json{{"future_key", Json{{"a", 1.5}, {"b", Json::array({1, "two"})}}},
                     {"balance", 7},  // a field's own name: the field wins
                     {std::string(SaveLoader::INFINITE_FLAG), true},
                     {"odd \"key\"\n\u00e9", "value"}};
  newer.stock_data[0].extra = Json{{"future_trait_power", 3.25}, {"symbol", "dropped"}};
  // Entry 1 exists because the filler gives each list two entries.
  newer.active_skills_data[1].extra = Json{{"glow", true}};
  newer.stocktooltip_dic[2].extra = Json{{"pinned", 1}};
  // Puts NaN and infinities in plain fields, in a tag within a deck, in the stock choice and among
  // unknown keys. The direct writer has to replace the same values as the dictionary does and name
  // them in the same words.
  SaveLoader unwritable = mid_week();
  unwritable.tokens = INF;
  unwritable.remaining_tick = NAN;
  unwritable.full_deck["88"]["tags"]["bonus"] = INF;
  unwritable.stock_choice_dic = Json{{"0", Json{{"price", -INF}}}};
  unwritable.extra = Json{{"later", NAN}};
  unwritable.stock_data[0].extra = Json{{"later", -INF}};
  SaveLoader texts = fresh_run(2);
  // Bytes that are not valid UTF-8, characters that need escaping and a valid character outside
  // ASCII. nlohmann's dump throws on invalid UTF-8 by default, so these texts check that both ways
  // of writing get through and agree.
  texts.type_pool = {"\xff\xfe not UTF-8", "tab\tquote\"", "\u2603"};
  texts.stock_data[0].stock_name = "\xc3";
  const struct {
    const char* what;
    SaveLoader record;
  } cases[] = {
      {"new run's record", SaveLoader{}}, {"fresh run", fresh_run(1)},
      {"mid week", mid_week()},           {"last day", last_day()},
      {"endless", endless()},             {"infinite balance", infinite_balance()},
      {"every field set", every_field_set()}, {"keys of a newer game", newer},
      {"values JSON cannot hold", unwritable}, {"texts to escape", texts},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    const std::string encoded = SaveJson::encode(*c.record.to_json()) + "\n";
    // Keeps the full lines and not just their number, so a warning that names the wrong field is
    // noticed as well.
    std::vector<std::string> dictionary_lines;
    for (const auto& line : log.lines()) dictionary_lines.push_back(line.text);
    // The record kept (a copy takes the written values) and a record spent on its text.
    for (const bool spent : {false, true}) {
      // Without this the lines of the encoding above, or of the first round, would be counted
      // again and the comparison below would fail.
      log.clear();
      SaveLoader record = c.record;
      EXPECT_EQ(*(spent ? std::move(record).to_text() : record.to_text()), encoded) << spent;
      // (NaN compares unequal to itself, so that case is left out.)
      if (!spent && std::string_view(c.what) != "values JSON cannot hold") {
        EXPECT_EQ(record, c.record) << "a kept record is left as it was";
      }
      // The same console lines for what was written in place of another value.
      std::vector<std::string> text_lines;
      for (const auto& line : log.lines()) text_lines.push_back(line.text);
      EXPECT_EQ(text_lines, dictionary_lines) << spent;
    }
  }
}

// ---- Values written in place of others ----

TEST_F(SaveLoaderTest, OverflowedAndPerSessionValuesAreWrittenInTheirPlace) {
  struct Case {
    const char* what;
    std::function<void(SaveLoader&)> set;
    std::function<Json(const Json&)> get;
    Json written;
  };
  // Returns a getter that keeps only the pointer to the key. That works because the keys passed in
  // are string literals, which live as long as the program.
  auto top = [](const char* key) { return [key](const Json& f) { return f[key]; }; };
  auto stock = [](const char* key) {
    return [key](const Json& f) { return f["stock_data"]["0"][key]; };
  };
  // The limits differ by field. Equity and total assets treat 1e308 as overflowed and become 0,
  // while the opening price keeps 1e308 and gives way only to infinity. The stock's closes fall
  // back to 1e307 and not to 0. For the total value -90000000 is the last value kept; -90000001 is
  // written as 0.
  const std::vector<Case> cases = {
      {"equity overflowed", [](SaveLoader& r) { r.stock_data[0].equity = INF; }, stock("equity"),
       0},
      {"equity of 1e308", [](SaveLoader& r) { r.stock_data[0].equity = 1e308; }, stock("equity"),
       0},
      {"total return", [](SaveLoader& r) { r.stock_data[0].total_return = -INF; },
       stock("total_return"), 0},
      {"next close overflowed", [](SaveLoader& r) { r.stock_data[0].next_close = INF; },
       stock("next_close"), 1e307},
      {"standard close", [](SaveLoader& r) { r.stock_data[0].standardclose = NAN; },
       stock("standardclose"), 1e307},
      {"bought amount", [](SaveLoader& r) { r.bought_amount = -INF; }, top("bought_amount"),
       0},
      {"total assets", [](SaveLoader& r) { r.total_assets = 1e308; }, top("total_assets"), 0},
      {"gain percent", [](SaveLoader& r) { r.gain_percent = NAN; }, top("gain_percent"), 0},
      {"opening price", [](SaveLoader& r) { r.opening_price = INF; }, top("opening_price"), 0},
      {"opening price finite", [](SaveLoader& r) { r.opening_price = 1e308; }, top("opening_price"),
       1e308},
      {"total value far below", [](SaveLoader& r) { r.total_value = -90000001; },
       top("total_value"), 0},
      {"total value just above", [](SaveLoader& r) { r.total_value = -90000000; },
       top("total_value"), -90000000},
      {"previous total", [](SaveLoader& r) { r.prev_total_value = INF; }, top("prev_total_value"),
       0},
      {"phase start", [](SaveLoader& r) { r.phase_start_value = NAN; }, top("phase_start_value"),
       0},
      {"week start price", [](SaveLoader& r) { r.week_start_price = -INF; },
       top("week_start_price"), 0},
      {"today's change", [](SaveLoader& r) { r.today_value_change = 55; },
       top("today_value_change"), 0},
      {"day start total", [](SaveLoader& r) { r.day_start_grand_total = 9; },
       top("day_start_grand_total"), 0},
      {"temp tick", [](SaveLoader& r) { r.temp_tick = 3; }, top("temp_tick"), 0},
      {"game count", [](SaveLoader& r) { r.game_count = 3; }, top("game_count"), 0},
      {"loan limit level cap", [](SaveLoader& r) { r.life.loanlimit_lv_max = 4; },
       top("loanlimit_lv_max"), 10},
      {"card choice", [](SaveLoader& r) { r.shop.card_already_selected = true; },
       top("card_already_selected"), false},
      {"tutorial", [](SaveLoader& r) { r.tutorial_enabled = true; }, top("tutorial_enabled"),
       false},
      {"another real left as it is", [](SaveLoader& r) { r.tokens = 1e300; }, top("tokens"), 1e300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each case, so one replaced value cannot hide or cause another.
    SaveLoader r = mid_week();
    c.set(r);
    // Json compares numbers across types, so an expected 0 also matches a written 0.0. The exact
    // spelling is left to the byte-for-byte test.
    EXPECT_EQ(c.get(*r.to_json()), c.written);
  }
}

TEST_F(SaveLoaderTest, NoNumberJsonCannotHoldReachesTheFile) {
  // Covers values in fields as well as values deep inside free-form parts, which have to be
  // searched for rather than visited by name.
  SaveLoader r = mid_week();
  r.tokens = INF;
  r.card_modif_add = -INF;
  r.remaining_tick = NAN;
  r.full_deck["88"]["stack"] = NAN;
  r.full_deck["88"]["tags"]["bonus"] = INF;
  r.stock_choice_dic = Json{{"0", Json{{"price", -INF}}}};
  r.extra = Json{{"later", NAN}};
  eng::LogCapture log;
  ASSERT_TRUE(r.write(SLOT));
  const std::string text = eng::read_text(SLOT).text;
  // nlohmann writes a non-number as null; none may appear.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  const SaveLoader back = *SaveLoader::read(SLOT);
  // Infinity becomes the largest double, minus infinity the lowest and NaN 0. A huge amount thus
  // stays huge with its sign, and only a value without any meaning is lost.
  EXPECT_EQ(back.tokens, std::numeric_limits<double>::max());
  EXPECT_EQ(back.card_modif_add, std::numeric_limits<double>::lowest());
  EXPECT_EQ(back.remaining_tick, 0);
  EXPECT_EQ(back.full_deck["88"]["stack"], 0.0);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "tokens"));
  // The console line gives the whole path down to the tag, so the damaged card can be found among
  // many.
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "full_deck/88/tags/bonus"));
}

// ---- Infinite balance ----

TEST_F(SaveLoaderTest, AnInfiniteBalanceIsAFlagBesideTheStandInValue) {
  struct Case {
    const char* what;
    double balance;
    double stored;
    bool flag;
    double read_back;
  };
  const double LOWEST = std::numeric_limits<double>::lowest();
  // The flag tells two equal numbers apart: with true the stored INFINITE_BALANCE reads back as
  // infinity, with false as an ordinary balance of that size. Minus infinity gets no flag and
  // stays the lowest double after reading.
  const Case cases[] = {
      {"infinite", INF, SaveJson::INFINITE_BALANCE, true, INF},
      {"1e308 counts as infinite", 1e308, SaveJson::INFINITE_BALANCE, true, INF},
      {"a real balance equal to the stand-in", SaveJson::INFINITE_BALANCE,
       SaveJson::INFINITE_BALANCE, false, SaveJson::INFINITE_BALANCE},
      {"ordinary", 1520.5, 1520.5, false, 1520.5},
      {"bankrupt beyond measure stays the lowest real", -INF, LOWEST, false, LOWEST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveLoader r = mid_week();
    r.balance = c.balance;
    ASSERT_TRUE(r.write(SLOT));
    const Json file = SaveJson::parse(eng::read_text(SLOT).text);
    EXPECT_EQ(file["balance"], c.stored);
    EXPECT_EQ(file["balance_infinite"], c.flag);
    EXPECT_EQ(SaveLoader::read(SLOT)->balance, c.read_back);
  }
}

TEST_F(SaveLoaderTest, AnOlderFileWithoutTheFlagReadsTheStandInAsInfinite) {
  // With no flag present, the number alone decides: exactly INFINITE_BALANCE means infinity, while
  // 777 stays 777.
  EXPECT_EQ(SaveLoader::from_json(Json{{"balance", SaveJson::INFINITE_BALANCE}}).balance, INF);
  EXPECT_EQ(SaveLoader::from_json(Json{{"balance", 777.0}}).balance, 777.0);
  eng::LogCapture log;
  // A flag of 1 is a number and not a boolean, so it is reported and then treated as if it were
  // missing. The rule for the number alone applies, and the balance still comes out infinite.
  const SaveLoader odd =
      SaveLoader::from_json(Json{{"balance", SaveJson::INFINITE_BALANCE}, {"balance_infinite", 1}});
  EXPECT_EQ(odd.balance, INF);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "balance_infinite"));
}

TEST_F(SaveLoaderTest, ABalanceThatIsNoNumberIsRefusedAndTheOldFileStays) {
  // A good file is written first, so the test can show that the refused write has left it
  // untouched.
  ASSERT_TRUE(mid_week().write(SLOT));
  const std::string before = eng::read_text(SLOT).text;
  SaveLoader broken = mid_week();
  // NaN in other fields is replaced by 0, but for the balance that would wipe out the player's
  // money. So to_json returns nothing, write returns false, and the last good save stays the one
  // on disk.
  broken.balance = NAN;
  eng::LogCapture log;
  EXPECT_FALSE(broken.to_json().has_value());
  EXPECT_FALSE(broken.write(SLOT));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "balance"));
  EXPECT_EQ(eng::read_text(SLOT).text, before);
}

// ---- Damaged values ----

TEST_F(SaveLoaderTest, DamagedValuesFallBackToTheNewRunValueWithAConsoleLine) {
  // Each case damages the encoded dictionary, states what the record must then hold, and gives a
  // piece of the expected console line. The damage is done to the dictionary because the record's
  // own types could not hold such values.
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
    std::function<bool(const SaveLoader&)> holds;
    const char* logged;  // nullptr: read without a word
  };
  // Wrong types and values out of range fall back to the new-run value with a warning. Three cases
  // pass without a word: a fraction is cut toward zero (-3.9 gives -3), a number is accepted for a
  // text (4 gives "4"), and a missing key takes its default.
  const std::vector<Case> cases = {
      {"text for an integer", [](Json& f) { f["difficulty"] = "hard"; },
       [](const SaveLoader& r) { return r.difficulty == 0; }, "difficulty"},
      {"difficulty out of range", [](Json& f) { f["difficulty"] = 99; },
       [](const SaveLoader& r) { return r.difficulty == 0; }, "out of range"},
      {"hour out of range", [](Json& f) { f["today_hour"] = 30; },
       [](const SaveLoader& r) { return r.today_hour == 9; }, "today_hour"},
      {"day 0", [](Json& f) { f["today_rework_day"] = 0; },
       [](const SaveLoader& r) { return r.today_rework_day == 1; }, "today_rework_day"},
      {"a huge hand", [](Json& f) { f["skill_slot"] = 1e12; },
       [](const SaveLoader& r) { return r.skill_slot == 10; }, "skill_slot"},
      {"an integer beyond 64 bits", [](Json& f) { f["remaining_rare_reroll"] = 1e30; },
       [](const SaveLoader& r) { return r.remaining_rare_reroll == 100000000000000; },
       "remaining_rare_reroll"},
      {"fraction dropped toward zero", [](Json& f) { f["trade_count"] = -3.9; },
       [](const SaveLoader& r) { return r.trade_count == -3; }, nullptr},
      {"text for a real", [](Json& f) { f["balance"] = "lots"; },
       [](const SaveLoader& r) { return r.balance == 1000; }, "balance"},
      {"null for a real", [](Json& f) { f["tokens"] = nullptr; },
       [](const SaveLoader& r) { return r.tokens == 5; }, "tokens"},
      {"number for a flag", [](Json& f) { f["phase_is_buy"] = 0; },
       [](const SaveLoader& r) { return r.phase_is_buy; }, "phase_is_buy"},
      {"number for a text is its text", [](Json& f) { f["pool_index1"] = 4; },
       [](const SaveLoader& r) { return r.shop.pool_index1 == "4"; }, nullptr},
      {"list for a text", [](Json& f) { f["cur_version"] = Json::array(); },
       [](const SaveLoader& r) { return r.cur_version == SaveLoader{}.cur_version; },
       "cur_version"},
      {"a bad element leaves the others",
       [](Json& f) {
         // The bad element is left out and the rest close up, so three entries become {3, 4}. The
         // warning still gives its position in the file, which is 1.
         f["all_pill_indexes"] = {3, "x", 4};
       },
       [](const SaveLoader& r) {
         return r.all_pill_indexes == SaveLoader::IntList{3, 4};
       },
       "all_pill_indexes/1"},
      {"no list", [](Json& f) { f["prev_event_index"] = 7; },
       [](const SaveLoader& r) { return r.prev_event_index == SaveLoader::IntList{10000}; },
       "prev_event_index"},
      {"stocks not a dictionary", [](Json& f) { f["stock_data"] = "?"; },
       [](const SaveLoader& r) {
         return r.stock_data.size() == 1 && r.stock_data[0] == SaveLoader::StockEntry{};
       },
       "stock_data"},
      {"a stock id that names no file", [](Json& f) { f["stock_data"]["0"]["rand_id"] = -5; },
       [](const SaveLoader& r) {
         // Only the bad field is reset; the symbol beside it is kept. The id forms part of the
         // candle file's name, so a negative one is not accepted.
         return r.stock_data[0].rand_id == 0 && r.stock_data[0].symbol == "QLH";
       },
       "stock_data/0/rand_id"},
      {"a card button that is no dictionary keeps its place",
       [](Json& f) { f["active_skills_data"]["1"] = 5; },
       [](const SaveLoader& r) {
         // Unlike in a list of ids, the damaged entry is not dropped but replaced by a default
         // one. Buttons are matched by position, and closing the gap would move the entry with
         // 1101 from 3 to 2.
         return r.active_skills_data.size() == 4 &&
                r.active_skills_data[1] == SaveLoader::CardButtonEntry{} &&
                r.active_skills_data[3].myindex == 1101;
       },
       "active_skills_data/1"},
      {"a key that is no index",
       [](Json& f) {
         f["stocktooltip_dic"]["first"] = Json{{"title", "?"}};
       },
       [](const SaveLoader& r) { return r.stocktooltip_dic.size() == 2; },
       "stocktooltip_dic/first"},
      {"a deck entry without a card", [](Json& f) { f["full_deck"]["5"].erase("index"); },
       [](const SaveLoader& r) { return !r.full_deck.contains("5") && r.full_deck.contains("6"); },
       "full_deck/5"},
      {"a deck entry's bad stack", [](Json& f) { f["full_deck"]["88"]["stack"] = "big"; },
       [](const SaveLoader& r) {
         // The stack goes back to 0.0 while the card and its level of 2 remain. Only an entry
         // without an index is dropped as a whole.
         return r.full_deck["88"]["stack"] == 0.0 && r.full_deck["88"]["level"] == 2;
       },
       "full_deck/88/stack"},
      {"a deck entry's tags not a dictionary", [](Json& f) { f["full_deck"]["88"]["tags"] = 3; },
       [](const SaveLoader& r) { return r.full_deck["88"]["tags"] == Json::object(); },
       "full_deck/88/tags"},
      {"a whole deck damaged", [](Json& f) { f["current_hand"] = Json::array(); },
       [](const SaveLoader& r) { return r.current_hand == Json::object(); }, "current_hand"},
      {"a key missing: the new-run value, quietly", [](Json& f) { f.erase("max_pill"); },
       [](const SaveLoader& r) { return r.max_pill == 2; }, nullptr},
  };
  const Json good = *mid_week().to_json();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Damage is done to a copy, so it does not carry over into the next case.
    Json file = good;
    c.damage(file);
    eng::LogCapture log;
    // Goes through text so that the damaged value arrives just as it would from disk. The name
    // passed along is expected in each warning, which tells a maintainer what file the line is
    // about.
    const SaveLoader r =
        SaveLoader::from_json(SaveJson::parse(SaveJson::encode(file)), "test file");
    EXPECT_TRUE(c.holds(r));
    if (c.logged) {
      EXPECT_TRUE(log.contains(eng::LogLevel::Warn, c.logged));
      EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "test file"));
    } else {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
    // Everything else of the run is read as it was.
    EXPECT_EQ(r.total_play_time, 1234.5678901234567);
  }
}

TEST_F(SaveLoaderTest, AFileThatIsNoRunFileIsRefusedWithoutChangingIt) {
  // The first text breaks off in the middle; the other two are valid JSON but not an object. All
  // three must be refused alike, since falling back to defaults here would present an empty run as
  // the player's own.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"not JSON", "{\"balance\": 10"},
      {"a list", "[1, 2]"},
      {"a number", "12"},
  };
  for (const auto& [what, text] : files) {
    SCOPED_TRACE(what);
    // True whether the folder is made now or is still there from an earlier round of the loop.
    ASSERT_TRUE(eng::make_dir("save1") || eng::is_dir("save1"));
    ASSERT_TRUE(eng::write_atomic(SLOT, text));
    eng::LogCapture log;
    EXPECT_FALSE(SaveLoader::read(SLOT).has_value());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Invalid save JSON: " + SLOT));
    // Reading must not repair or remove the file: its contents may be the only copy of the run.
    EXPECT_EQ(eng::read_text(SLOT).text, text);
  }
  eng::LogCapture log;
  EXPECT_FALSE(SaveLoader::read("save3/savejson3.save").has_value());
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Cannot open save"));
  // A path that climbs out of the data folder is refused, and write reports it by returning false.
  EXPECT_FALSE(mid_week().write("../outside.save"));
}

// ---- Unknown ids ----

TEST_F(SaveLoaderTest, IdsNoCatalogueKnowsAreNamedAndKeptForTheNextSave) {
  // The unknown ids are spread over single fields, decks, lists and the shop. Card 98765 is put
  // into two decks so that the test can tell whether it is reported once for each place.
  SaveLoader r = last_day();
  r.portrait_id = 42;
  r.full_deck["9"] = card(98765, 1.5, 1);
  r.current_remaining_deck["9"] = r.full_deck["9"];
  r.all_passive_indexes.push_back(77777);
  r.all_pill_indexes.push_back(5555);
  r.id_pool.push_back(444);
  r.shop.shopindex3 = 98766;

  eng::LogCapture log;
  const std::vector<SaveLoader::UnknownId> unknown = r.check_ids(SaveLoader::IdLookups::game());
  // The order is part of the check and follows check_ids, not the order in which the ids were set
  // above. The card in both decks therefore appears twice, under two field names.
  const std::vector<SaveLoader::UnknownId> expected = {
      {"portrait_id", "42"},
      {"full_deck", "98765"},
      {"current_remaining_deck", "98765"},
      {"id_pool", "444"},
      {"all_passive_indexes", "77777"},
      {"all_pill_indexes", "5555"},
      {"shopindex3", "98766"},
  };
  EXPECT_EQ(unknown, expected);
  // One warning for each entry returned, seven here, so none is repeated and none goes unreported.
  EXPECT_EQ(log.count(eng::LogLevel::Warn), expected.size());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "98765"));

  // The file keeps them as they were, for the next save to write back.
  ASSERT_TRUE(r.write(SLOT));
  const SaveLoader back = *SaveLoader::read(SLOT);
  // Unknown ids must come back exactly as they were, in the check as well as in the file.
  // Replacing them with known ones on loading would make the loss permanent at the next save.
  expect_same(back, r);
  // In play the catalogue stands the filler card in for it.
  EXPECT_EQ(ItemDic::instance().item(98765).card_id, 1000);
}

TEST_F(SaveLoaderTest, TheRunStatesNameOnlyKnownIds) {
  // Guards the helpers above: an id missing from the catalogue would add warnings to other tests
  // and blur what they show. every_field_set is left out because its ids are just the filler's
  // running numbers.
  for (const SaveLoader& r : {fresh_run(1), mid_week(), last_day(), endless()}) {
    EXPECT_TRUE(r.check_ids(SaveLoader::IdLookups::game()).empty());
  }
}

}  // namespace
}  // namespace qm

// The run screen's start-up over a fresh slot: the new run of every character, the
// difficulty's perks and targets after the wall-clock wait, the meta-progression file,
// and a slot that already holds a saved run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/music_player.h"
#include "engine/input/input.h"
#include "engine/io/fake_store_client.h"
#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/io/log_capture.h"
#include "engine/io/os.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/booter.h"
#include "game/core/events.h"
#include "game/core/placeholder_screen.h"
#include "game/core/scene_library.h"
#include "game/core/screen_animations.h"
#include "game/core/the_top.h"
#include "game/dayend/week_targets.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock_chart.h"
#include "game/market/trade_readouts.h"
#include "game/passives/event_offer.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_idioms.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/save/new_run.h"
#include "game/save/sl.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/start_screen.h"
#include "game/title/steam_services.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Gives the tests three depths of start-up. start() puts the run screen into a bare tree with its
// waits still ahead, boot() also runs the time past them, and open_game() builds a tree of its own
// with the title under the top-level scene. Settings, slot files and SaveNum values must be in
// place before the chosen call, because the screen reads them while it starts.
class MainScreenTest : public testing::RunScreenFixture {
 protected:
  MainScreenTest() : RunScreenFixture(7) {}

  // The run screen entering a tree, as the top-level scene shows it.
  MainScreen* start() { return enter(Root::Bare); }
  // The game's own scenes under the top-level scene, one frame in: the title shows.
  the_top* open_game() {
    register_game_scenes(eng::UiTheme::fallback());
    // Assigning a new tree destroys the one held before, with the nodes in it, so a screen pointer
    // taken from an earlier tree must not be used after this call.
    tree_ = std::make_unique<eng::SceneTree>();
    auto* top = static_cast<the_top*>(tree_->get_root()->add_child(std::make_unique<the_top>()));
    tree_->advance(0.05);
    return top;
  }
  // Whole start-up: both waits are over.
  MainScreen* boot() {
    MainScreen* run = start();
    // The two waits end a little after 2 and 3 seconds: the difficulty's perks are in by 2.1 s and
    // has_booted() turns true by 3.1 s. A shorter step would hand back a run that is still
    // loading.
    advance(3.1);
    // A non-fatal check, since gtest's ASSERT macros return without a value and so cannot stand in
    // a function that returns a pointer. A test goes on after a failed boot, with this failure
    // already on record.
    EXPECT_TRUE(run->has_booted());
    return run;
  }
  // Keeps the order of the run's list, so comparing the result with a vector checks the order in
  // which passives were added as well as which ones are held.
  static std::vector<int> passive_ids(const MainScreen& run) { return run.all_passive_indexes; }

  // The custom character's set-up: a deck of system-glitch, monkey and investor cards
  // with one RANDOM placeholder, a passive listed twice, and every option on.
  static void custom_setup(SaveNum& s) {
    // Replaces the whole deck, so the result doesn't depend on what reset() leaves in it. Card
    // 2111 stands in it three times and 1112 twice; the pool expected for character 11, {2, 7, 8,
    // 4}, follows from these counts, so a change here means a change in that table.
    s.custom_deck = Json::object();
    const std::vector<std::pair<const char*, int>> cards = {
        {"1", 1101}, {"2", 2111}, {"3", 2111}, {"4", 1112}, {"5", 2111}, {"6", 1112}, {"7", 1157}};
    for (const auto& [key, id] : cards) s.custom_deck[key] = SaveNum::deck_entry(id);
    s.custom_passives = Json::object();
    // 20019 stands under keys 1 and 3 with 20100 between them. The run is expected to hold it
    // once, in its first place, with a perk_count of 2, which gives the list {20019, 20100}.
    s.custom_passives["1"] = SaveNum::passive_entry(20019);
    s.custom_passives["2"] = SaveNum::passive_entry(20100);
    s.custom_passives["3"] = SaveNum::passive_entry(20019);
    // The two factors are added to a base of 1 and do not replace it: 0.5 makes the early factor
    // 1.5, so a first target of 1400 becomes 2100, and 0.25 makes the later factor 1.25.
    s.cus_early_week_debt_mult = 0.5;
    s.cus_week_debt_mult = 0.25;
    s.cus_all_pool = false;
    s.cus_short_sell = true;
    s.cus_can_skip_card_sel = true;
    s.cus_stacking_balance = true;
    s.cus_fluid_target_based_on_balance = true;
    s.cus_deduct_balance = true;
  }
};

bool in_list(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Looks through the three posi or the three nega tiers for a card. The answer depends on the pools
// as they are at the call, so a test has to ask after the boot that filled them for its run.
bool in_pools(const ItemDic& dic, bool positive, int id) {
  // The pools hold ids as text while decks hold them as numbers, so the id is converted once
  // before the search.
  const std::string key = std::to_string(id);
  for (PoolTier t : positive ? std::vector<PoolTier>{NORM_POSI, RARE_POSI, LEGEND_POSI}
                             : std::vector<PoolTier>{NORM_NEGA, RARE_NEGA, LEGEND_NEGA}) {
    const auto& pool = dic.pool(t);
    if (std::find(pool.begin(), pool.end(), key) != pool.end()) return true;
  }
  return false;
}

// ---- A new run of each character at difficulty 0 ----

struct CharacterCase {
  int character;
  std::vector<int> pool;      // for character 8: the first type; two more follow
  std::vector<int> passives;  // the starting ones, in table order
  // Compared with week_due_debt after both waits. For character 11 it is 1400 x 1.5 = 2100; for
  // the other characters the factor at difficulty 0 is 1, which leaves 1400.
  double target;              // after the start-up's multipliers
};

// Difficulty 0 (INTERN) adds its one perk after the start-up's wait.
constexpr int INTERN_PERK = 30006;

// Boots a run per character and compares it with the table row, the deck in SaveNum and the pools
// in ItemDic. The custom set-up is stored in every round, also for the ten characters that must
// ignore it, so an option leaking into an ordinary run fails the checks on the cus_ fields.
TEST_F(MainScreenTest, NewRunOfEachCharacterHoldsItsStartingTables) {
  const std::vector<CharacterCase> cases = {
      {1, {0, 1, 4}, {20100}, 1400},
      {2, {0, 1, 2}, {20003, 20002}, 1400},
      {3, {0, 1, 8}, {20004}, 1400},
      {4, {0, 1, 3}, {20008}, 1400},
      {5, {0, 1, 6}, {20006, 20007}, 1400},
      {6, {0, 1, 12}, {20009}, 1400},
      {7, {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13}, {20010, 20011, 20012}, 1400},
      {8, {9}, {20014, 20015}, 1400},
      {9, {0, 1, 13}, {20016, 20017, 20020, 20021}, 1400},
      {10, {0, 1, 11}, {20018}, 1400},
      // Custom: the deck's lists by count (system-glitch 3, monkey 2, then investor);
      // weeks 1 and 2 take the early factor 1 + 0.5.
      {11, {2, 7, 8, 4}, {20019, 20100}, 2100},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.character));
    // The reset comes before the set-up so that no choice of the preceding round is left in the
    // shared SaveNum.
    SaveNum::reset();
    SaveNum& s = SaveNum::instance();
    custom_setup(s);  // only character 11 may take any of it
    s.current_char = c.character;
    s.difficulty = 0;
    MainScreen* run = boot();
    const ItemDic& dic = ItemDic::instance();

    EXPECT_EQ(run->portrait_id, c.character);
    // This character's second and third types vary, so only rules can be checked: three entries, 9
    // in front, no type twice, and type 8 not among them. The size is asserted first because
    // pool[0] on an empty vector is undefined.
    if (c.character == NewRun::FLIES_CHAR) {
      const std::vector<int>& pool = run->id_pool();
      ASSERT_EQ(pool.size(), 3u);
      EXPECT_EQ(pool[0], 9);
      EXPECT_EQ(std::set<int>(pool.begin(), pool.end()).size(), 3u) << "three different types";
      EXPECT_FALSE(in_list(pool, 8));
    } else {
      EXPECT_EQ(run->id_pool(), c.pool);
    }
    std::vector<int> held = c.passives;
    // The perk goes to the end of the expected list because it is added after the first wait, when
    // the starting passives are already held.
    held.push_back(INTERN_PERK);
    EXPECT_EQ(passive_ids(*run), held);

    // The deck: the table's deck with every placeholder replaced by a real card whose
    // stack is the card's own start stack.
    const Json& table = c.character == 11 ? s.custom_deck : *s.deck(c.character);
    // Equal sizes together with the search for each table key below prove that both decks have the
    // same keys; an extra card in the run's deck would show up here.
    ASSERT_EQ(run->full_deck.size(), table.size());
    for (const auto& [key, entry] : table.items()) {
      SCOPED_TRACE("deck key " + key);
      // This must stop the test on a missing key: operator[] on a non-const Json would insert a
      // null entry into the run's own deck, and reading its index would then throw.
      ASSERT_TRUE(run->full_deck.contains(key));
      const Json& got = run->full_deck[key];
      const int from = entry["index"].get<int>();
      const int to = got["index"].get<int>();
      EXPECT_EQ(got["tags"], entry["tags"]);
      EXPECT_EQ(got["level"], entry["level"]);
      // Looks at the card the table asked for, not the one dealt. The four placeholder kinds have
      // differing sets of permitted results: two come from fixed choice lists, two from the pools
      // of this run, and the dealt card must belong to the matching set.
      switch (from) {
        case NewRun::RANDOM_RARE_POSI:
          EXPECT_TRUE(in_list(NewRun::rare_posi_choices(), to));
          break;
        case NewRun::RANDOM_RARE_NEGA:
          EXPECT_TRUE(in_list(NewRun::rare_nega_choices(), to));
          break;
        case NewRun::RANDOM_POOL_POSI:
          EXPECT_TRUE(in_pools(dic, true, to)) << to;
          break;
        case NewRun::RANDOM_POOL_NEGA:
          EXPECT_TRUE(in_pools(dic, false, to)) << to;
          break;
        default:
          EXPECT_EQ(got, entry);
          // Goes on with the next deck key, as the whole entry was just compared, stack included.
          // The break statements above leave only the switch, so a replaced placeholder still
          // reaches the stack check after it.
          continue;
      }
      // A card without a start stack of its own must be dealt with 0; value_or supplies that
      // number for the comparison.
      EXPECT_EQ(got["stack"].get<int>(), dic.item(to).start_stack.value_or(0));
    }

    EXPECT_DOUBLE_EQ(run->balance, 1000);
    EXPECT_DOUBLE_EQ(run->tokens, 5);
    EXPECT_DOUBLE_EQ(run->week_due_debt, c.target);
    // PLUTOCRAT's own passive ends an INTERN run in week 4.
    EXPECT_EQ(run->calendar.victory_day(), c.character == 9 ? 20 : 30);
    EXPECT_EQ(run->stock_count(), 1);
    EXPECT_TRUE(run->is_new_save);
    // The boot ends with saving still off. A slot file is expected later, once the day has been
    // started, as ASlotLeftForTheTitleIsContinuedFromIt shows.
    EXPECT_FALSE(run->can_save);
    EXPECT_TRUE(run->saveload_finished);
    EXPECT_FALSE(run->on_load);
    EXPECT_EQ(run->difficulty, 0);

    const bool custom = c.character == 11;
    EXPECT_EQ(run->cus_short_sell, custom);
    EXPECT_EQ(run->cus_can_skip_card_sel, custom);
    // PLUTOCRAT keeps its balance across weeks and pays its targets from it.
    EXPECT_EQ(run->cus_stacking_balance, custom || c.character == 9);
    EXPECT_EQ(run->cus_fluid_target_based_on_balance, custom);
    EXPECT_EQ(run->cus_deduct_balance, custom || c.character == 9);
    // The slider's own value and the factor built from it are separate fields: 0.25 is kept as it
    // was set, while week_debt_mult holds 1 + 0.25. Code that adds the slider a second time would
    // show 1.5 here.
    EXPECT_DOUBLE_EQ(run->cus_week_debt_mult, custom ? 0.25 : 0.0);
    EXPECT_DOUBLE_EQ(run->week_debt_mult, custom ? 1.25 : 1.0);
    // SHORT stands in for SKIP for the short sellers.
    const bool shorts = c.character == 2 || c.character == 9 || custom;
    // The two buttons exclude each other, and short_sell_lev has to agree with them: 1 where SHORT
    // is shown and 0 where SKIP is.
    EXPECT_EQ(run->view.short_button->is_visible(), shorts);
    EXPECT_EQ(run->view.skip_round_button->is_visible(), !shorts);
    EXPECT_DOUBLE_EQ(run->short_sell_lev, shorts ? 1.0 : 0.0);
    // The short sellers never meet the short-selling event.
    const EventRulesRun rules{run->portrait_id, run->cus_short_sell, run->cus_can_skip_card_sel,
                              run->id_pool()};
    const std::vector<int> events = run_event_pool(rules, run->shop_defaults.prev_event_index);
    // Reads as "event 10001 is missing exactly when the character sells short". Event 10023 is
    // required for every character, so an empty pool cannot pass for a correct exclusion.
    EXPECT_EQ(std::find(events.begin(), events.end(), 10001) == events.end(), shorts);
    EXPECT_NE(std::find(events.begin(), events.end(), 10023), events.end());
    if (custom) {
      EXPECT_EQ(run->find_passive(20019)->perk_count, 2);
    }
  }
}

// Boots each of the 11 characters at each of the 8 difficulties and derives the expected figures
// from one row per difficulty. Character 9 has factors and victory days of its own, and character
// 11 adds its sliders on top of the row.
TEST_F(MainScreenTest, DifficultyTargetsAndPerksAfterTheWait) {
  struct Case {
    int difficulty;
    std::vector<int> perks;  // held after the wait, beyond the starting passives
    int victory_day;         // for characters other than 9
    int token_reward;
    int modify_cost_scale;
    double early, later;        // other characters
    double early_9, later_9;    // character 9
    double first_target;        // before the early factor
  };
  // The perk lists do not simply grow: 30002 is held at difficulties 3 and 4 and gives way to
  // 30004 from 5 on. The factors are the sums reached after the wait; at difficulty 6 the early
  // one is 1.4 and the later one 1.8, or 1.55 and 2.1 for character 9.
  const std::vector<Case> cases = {
      {-1, {}, 30, 5, 1, 1.0, 1.0, 1.0, 1.0, 1300},
      {0, {30006}, 30, 5, 1, 1.0, 1.0, 1.0, 1.0, 1400},
      {1, {30000}, 40, 5, 1, 1.0, 1.0, 1.0, 1.0, 1400},
      {2, {30000, 30001}, 40, 3, 1, 1.0, 1.0, 1.0, 1.0, 1400},
      {3, {30000, 30001, 30002}, 40, 3, 1, 1.2, 1.2, 1.2, 1.5, 1400},
      {4, {30000, 30001, 30002, 30003}, 40, 3, 2, 1.2, 1.2, 1.2, 1.5, 1400},
      {5, {30000, 30001, 30003, 30004}, 40, 3, 2, 1.3, 1.4, 1.5, 1.8, 1400},
      {6, {30000, 30001, 30003, 30004, 30007}, 40, 3, 2, 1.4, 1.8, 1.55, 2.1, 1400},
  };
  for (const Case& c : cases) {
    for (int character = 1; character <= 11; ++character) {
      SCOPED_TRACE("character " + std::to_string(character) + " at " +
                   std::to_string(c.difficulty));
      SaveNum::reset();
      custom_setup(SaveNum::instance());
      SaveNum::instance().current_char = character;
      SaveNum::instance().difficulty = c.difficulty;
      MainScreen* run = boot();
      const bool plutocrat = character == 9;
      const bool custom = character == 11;
      // Character 9 gets its victory day from its own passive, never from 30000.
      for (int perk : c.perks)
        EXPECT_EQ(run->has_passive(perk), !(plutocrat && perk == 30000)) << perk;
      // Character 9 wins on day 20 at difficulties -1 and 0 and on day 25 above that, whatever the
      // row's victory day says.
      const int victory_day = plutocrat ? (c.difficulty <= 0 ? 20 : 25) : c.victory_day;
      EXPECT_EQ(run->calendar.victory_day(), victory_day);
      // Checks the position as well as the number. The slash must come straight after "[right]DAY:
      // 1", at index 13, so a label showing another day, such as 10, or text before the total
      // fails.
      EXPECT_EQ(run->calendar.labels().DayText3.find("/" + std::to_string(victory_day)),
                std::string("[right]DAY: 1").size());
      // The week total is the victory day divided by five and rounded up: 20 gives 24 / 5 = 4, 25
      // gives 5, 30 gives 6 and 40 gives 8 in integer division.
      EXPECT_NE(run->calendar.labels().DayText4.find("/" + std::to_string((victory_day + 4) / 5)),
                std::string::npos);
      EXPECT_EQ(run->position_fields.base_token_reward, c.token_reward);
      EXPECT_EQ(run->hand_modes.modify_cost_scale, c.modify_cost_scale);
      // The custom set-up of the fixture adds 0.5 and 0.25 to the factors.
      const double early = (plutocrat ? c.early_9 : c.early) + (custom ? 0.5 : 0.0);
      const double later = (plutocrat ? c.later_9 : c.later) + (custom ? 0.25 : 0.0);
      EXPECT_DOUBLE_EQ(run->early_week_debt_mult, early);
      EXPECT_DOUBLE_EQ(run->week_debt_mult, later);
      // The early factor is applied once to the first target. At difficulty 3 an ordinary
      // character owes 1400 x 1.2 = 1680, and the custom one 1400 x (1.2 + 0.5) = 2380.
      EXPECT_DOUBLE_EQ(run->week_due_debt, c.first_target * early);
      EXPECT_EQ(SaveNum::instance().difficulty, c.difficulty);
    }
  }

  // A custom run starting with RAPIDFIRE+ (no slider additions): its +2.0 and the
  // modifiers' rises add up, the first target carries each factor once, and taking the
  // perk away as ANNIHILATE does gives back exactly its share, the next target positive.
  struct RapidfireCase {
    int difficulty;
    double early, later;  // after the start
    double first_target;
    double early_left, later_left;  // once the perk is gone
  };
  // At difficulty 5 the early factor is 1.3 + 2.0 = 3.3, so the first target is 1400 x 3.3 = 4620.
  // Without the perk 1.3 remains. Multiplying the shares would give another figure, so the rows
  // also tell adding from multiplying.
  const RapidfireCase rapid[] = {
      {0, 3.0, 3.0, 4200, 1.0, 1.0},
      {3, 3.2, 3.2, 4480, 1.2, 1.2},
      {5, 3.3, 3.4, 4620, 1.3, 1.4},
      {6, 3.4, 3.8, 4760, 1.4, 1.8},
  };
  for (const RapidfireCase& c : rapid) {
    SCOPED_TRACE("RAPIDFIRE+ custom run at " + std::to_string(c.difficulty));
    SaveNum::reset();
    SaveNum& s = SaveNum::instance();
    custom_setup(s);
    // Takes out the passives and sliders that custom_setup stored, leaving 2502 and the difficulty
    // as the sources of the factors. Otherwise the 0.5 and 0.25 would be part of the sums in the
    // table.
    s.custom_passives = Json::object();
    s.custom_passives["1"] = SaveNum::passive_entry(2502);
    s.cus_early_week_debt_mult = 0;
    s.cus_week_debt_mult = 0;
    s.cus_fluid_target_based_on_balance = false;
    s.current_char = 11;
    s.difficulty = c.difficulty;
    MainScreen* run = boot();
    // Fatal, because the result of find_passive(2502) is dereferenced further down to remove the
    // perk.
    ASSERT_TRUE(run->has_passive(2502));
    // Compared with a tolerance, since sums of decimal fractions such as 1.2 and 2.0 need not come
    // out as the same double when the terms are added in another order.
    EXPECT_NEAR(run->early_week_debt_mult, c.early, 1e-9);
    EXPECT_NEAR(run->week_debt_mult, c.later, 1e-9);
    EXPECT_NEAR(run->week_due_debt, c.first_target, 1e-6);

    // Must take back the perk's 2.0 from both factors and bring the target already due down with
    // them: at difficulty 6 the debt falls from 4760 to 1400 x 1.4 = 1960.
    remove_self(*run, *run->find_passive(2502));
    EXPECT_FALSE(run->has_passive(2502));
    EXPECT_NEAR(run->early_week_debt_mult, c.early_left, 1e-9);
    EXPECT_NEAR(run->week_debt_mult, c.later_left, 1e-9);
    EXPECT_NEAR(run->week_due_debt, 1400 * c.early_left, 1e-6);
    // Builds the input of the next week's target by hand, with the factors and the debt the run
    // has left after the removal, so the check needs no five days of play. Day 6 is the first day
    // of week 2.
    WeekTargets::Run next;
    next.day = 6;
    next.week = 2;
    next.difficulty = c.difficulty;
    next.portrait_id = 11;
    next.early_week_debt_mult = run->early_week_debt_mult;
    next.week_debt_mult = run->week_debt_mult;
    next.week_due_debt = run->week_due_debt;
    const std::optional<double> target = WeekTargets::new_week_target(next);
    ASSERT_TRUE(target.has_value());
    // Week 2 still takes the early factor. Difficulty 6 tells the two apart: 2100 x 1.4 = 2940 is
    // expected, while the later factor 1.8 would give 3780.
    EXPECT_NEAR(*target, 2100 * c.early_left, 1e-6);
  }
}

TEST_F(MainScreenTest, TheWaitsAreWallClockAtAnyGameSpeed) {
  Json settings = global_settings::defaults();
  settings["game_speed"] = 4;
  ASSERT_TRUE(global_settings::write_file(settings));
  SaveNum::instance().difficulty = 1;
  MainScreen* run = start();
  // At speed 4 a wait measured in game time would be over after half a second, so the missing perk
  // at 1.9 s shows that real time is counted. The steps then add up to 2.1 s, with the perks in
  // but the boot unfinished, and to 3.1 s.
  advance(1.9);
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 4.0);
  EXPECT_FALSE(run->has_passive(30000)) << "perks come after two seconds of real time";
  EXPECT_TRUE(run->on_load);
  advance(0.2);
  EXPECT_TRUE(run->has_passive(30000));
  EXPECT_FALSE(run->on_load);
  EXPECT_FALSE(run->has_booted());
  advance(1.0);
  EXPECT_TRUE(run->has_booted());
}

TEST_F(MainScreenTest, ARunKeepsThePlayersEffectsVolumeAfterBooting) {
  Json settings = global_settings::defaults();
  settings["sfx_vol"] = 20;
  ASSERT_TRUE(global_settings::write_file(settings));
  const float expected = static_cast<float>(global_settings::volume_db(20));
  // Makes sure that the chosen setting lies clearly below 0 dB. Without that gap, a bus put back
  // to full volume could not be told from one that kept the player's level.
  ASSERT_LT(expected, -1.0f);
  boot();
  EXPECT_FLOAT_EQ(audio_.get_bus_volume_db(eng::AudioServer::BUS_EFFECTS), expected);
  // Lets more time pass after the boot, so that a fade or a late write to the effects bus would
  // show up in the second reading.
  advance(5.0);
  EXPECT_FLOAT_EQ(audio_.get_bus_volume_db(eng::AudioServer::BUS_EFFECTS), expected);
}

TEST_F(MainScreenTest, TheScreenComesInFromBlackWithTheNormalCursor) {
  eng::Input::singleton().set_cursor_shape(eng::CursorShape::Move);  // left by a mode
  MainScreen* run = start();
  EXPECT_EQ(eng::Input::singleton().get_cursor_shape(), eng::CursorShape::Normal);
  const std::vector<std::string>& played = run->animations->played();
  // Two animations must have been played before the list is indexed, and their order counts: the
  // reset comes first and the scene swap after it, since a reset played last would undo the black
  // start.
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[0], "RESET");
  EXPECT_EQ(played[1], "SceneSwap_2");
  ASSERT_NE(run->animations->flash_rect(), nullptr);
  EXPECT_TRUE(run->animations->flash_rect()->is_visible());
  EXPECT_FLOAT_EQ(run->animations->flash_rect()->color.a, 1.0f);
  advance(0.6);
  EXPECT_FALSE(run->animations->flash_rect()->is_visible());
}

TEST_F(MainScreenTest, ReadoutsOfAFreshRun) {
  SaveNum::instance().current_char = 1;
  MainScreen* run = boot();
  EXPECT_EQ(run->view.cash_text->get_text(), "$1,000");
  EXPECT_EQ(run->view.target_text->get_text(), "[color=red]$1,400");
  EXPECT_EQ(run->view.lev_text->get_text(), "[right]x1");
  EXPECT_EQ(run->view.share_text->get_text(), "[right]0");
  EXPECT_EQ(run->view.token_text->get_text(), "[right]TOKENS: 5");
  EXPECT_EQ(run->view.day_text_4->get_text(), "[right]WEEK: 1/6");
  EXPECT_EQ(run->view.day_text_3->get_text(), "[right]DAY: 1/30");
  // The two slots in use are the character's starting passive 20100 and the perk of difficulty 0,
  // which takes a slot like any other passive.
  EXPECT_EQ(run->view.slot_text->get_text(), "SLOTS: 2/999");
  EXPECT_EQ(run->view.price_var_text->get_text(), "[right]$100");
  EXPECT_EQ(run->view.chart_name_text->get_text(), "[center]VANTREL");
  EXPECT_EQ(run->view.chart_version_text->get_text(), "[center]INTERN");
  EXPECT_EQ(run->view.log_text->get_text(), "AWAITING OPENING BELL...");

  EXPECT_EQ(run->view.day_text->get_text(), "[center]MON");

  // The mystery calendar marks week and day; later changes reach the labels.
  run->add_new_passive_button(MainScreen::MYSTERY_CALENDAR_PASSIVE);
  run->calendar.set_today_rework_day(1);
  run->balance = 2500;
  run->update_readouts();
  EXPECT_EQ(run->view.day_text_4->get_text(), "[right]WEEK: 1/6[i][color=Mediumorchid]?");
  EXPECT_EQ(run->view.day_text_3->get_text(), "[right]DAY: 1/30[i][color=Mediumorchid]?");
  // The other readouts have their new text straight after update_readouts(), but the cash figure
  // moves towards the balance over time, so reading it without this step could find a number in
  // between.
  advance(0.6);  // the cash counts up to it
  EXPECT_EQ(run->view.cash_text->get_text(), "$2,500");
}

// The readouts keep their texts between changes; a change of figure or of language, or
// another writer over a label, shows the right text again at the next refresh.
TEST_F(MainScreenTest, ReadoutsFollowFiguresLanguageAndOverwrites) {
  MainScreen* run = boot();
  RunScreenView& v = run->view;
  // A first refresh with the current figures. The refresh after the overwrites then finds the same
  // figures again, so it can restore the texts only by noticing that the labels themselves were
  // changed.
  run->update_readouts();
  v.target_text->set_text("stale");
  v.slot_text->set_text("stale");
  run->update_readouts();
  EXPECT_EQ(v.target_text->get_text(), "[color=red]$1,400");
  EXPECT_EQ(v.slot_text->get_text(), "SLOTS: 2/999");

  run->lev_stack = 2.5;
  run->share_stack = 1234567;
  run->week_due_debt = 25000;
  run->passive_slot = 3;
  run->update_readouts();
  EXPECT_EQ(v.lev_text->get_text(), "[right]x2.5");
  EXPECT_EQ(v.target_text->get_text(), "[color=red]$25,000");
  EXPECT_EQ(v.slot_text->get_text(), "SLOTS: 2/3");
  // The exact form of a large share count is not fixed by this test. The text is kept to show that
  // changing the language leaves a label without translated words as it was.
  const std::string shares = v.share_text->get_text();
  EXPECT_NE(shares, "[right]0");

  // The first pair is quoted because its texts end in a space and contain markup; the key has to
  // match the label's prefix exactly, trailing space included. The translation is global, so it is
  // taken back before the test ends, which also checks the way back to the first language.
  eng::load_translation_csv("\"[right]TOKENS: \",\"[right]MARKEN: \"\nSLOTS: ,PLÄTZE: \n");
  run->update_readouts();
  EXPECT_EQ(v.token_text->get_text(), "[right]MARKEN: 5");
  EXPECT_EQ(v.slot_text->get_text(), "PLÄTZE: 2/3");
  EXPECT_EQ(v.share_text->get_text(), shares);
  eng::reset_translation();
  run->update_readouts();
  EXPECT_EQ(v.token_text->get_text(), "[right]TOKENS: 5");
}

// The hand-mode cost line shares the corner with the mode and deck buttons: in the
// two-button layout and in the narrow one with the third mode, it crosses none of them.
TEST_F(MainScreenTest, TheModifyCostLineCrossesNoButton) {
  MainScreen* run = boot();
  RunScreenView& v = run->view;
  // The two-button layout has to come first, because show_third_mode changes the view for the rest
  // of the test. The line's rectangle is read again in each round, after the layout is set.
  for (const bool third_mode : {false, true}) {
    SCOPED_TRACE(third_mode ? "narrow layout" : "two buttons");
    if (third_mode) v.show_third_mode("merge", "");
    const eng::Rect2 line = run->hand_modes.modify_cost_text->get_global_rect();
    for (const eng::Button* b :
         {v.move_mode_button, v.remove_mode_button, v.merge_mode_button, v.all_cards_button,
          v.remaining_cards_button, v.discard_cards_button, v.start_day_button}) {
      if (!b->is_visible_in_tree()) continue;
      const eng::Rect2 overlap = line.intersection(b->get_global_rect());
      // Rectangles cross only if their overlap has a positive size on both axes, so one axis at
      // zero or below is enough to pass. Shared edges are therefore allowed.
      EXPECT_TRUE(overlap.size.x <= 0 || overlap.size.y <= 0) << b->get_name();
    }
  }
}

TEST_F(MainScreenTest, NewRunCreatesOneStockOfTheRunScreen) {
  MainScreen* run = boot();
  ASSERT_EQ(run->all_stocks().size(), 1u);
  const stock& s = *run->all_stocks().front();
  EXPECT_EQ(run->new_stock(), &s);
  EXPECT_EQ(run->selected_stock(), &s);
  EXPECT_TRUE(s.main_screen->real_main());
  EXPECT_FALSE(s.full_name.empty());
  EXPECT_TRUE(s.my_sector == "SMALLCAP" || s.my_sector == "LARGECAP");
  EXPECT_GT(s.rand_id, 0);
  ASSERT_EQ(s.my_data.size(), static_cast<std::size_t>(stock::RUN_HISTORY));
  // my_data is ordered by day, so rbegin() is the newest candle: the made-up history has to end
  // exactly at the start price, whatever path it took there.
  EXPECT_DOUBLE_EQ(s.my_data.rbegin()->second.close, stock::START_PRICE);
  EXPECT_EQ(run->run_stocks->possible_sectors().size(), 20u);
  // Its chart stands in the chart panel and shows the first candle.
  const StockChart* chart = run->chart_of(&s);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->get_parent(), run->view.stock_list);
  // Only one candle is drawn although the stock already holds its whole history; the market step
  // adds the later ones day by day.
  EXPECT_EQ(chart->all_bars.size(), 1u);
  // Its row stands in the stock rows panel, pressed, naming the stock at its price.
  ASSERT_EQ(run->run_stocks->stock_button_array.size(), 1u);
  const SelectStockButton* row = run->run_stocks->stock_button_array.front();
  EXPECT_EQ(row->get_parent(), run->view.stock_label_list);
  EXPECT_TRUE(row->is_visible_in_tree());
  EXPECT_TRUE(row->is_pressed());
  EXPECT_EQ(row->StockWLName->get_text(),
            "[color=" + s.my_color + "]" + s.full_name + " (" + s.symbol + ")");
  EXPECT_EQ(row->StockWLPrice->get_text().front(), '$');
  // The chart waits for the run's first day; the market step's refreshes reach the rows.
  EXPECT_FALSE(run->view.stock_list->is_visible());
  run->signals.new_day_signal.emit();
  EXPECT_TRUE(run->view.stock_list->is_visible());
  EXPECT_TRUE(run->market_step->seams.update_wishlist);
  EXPECT_TRUE(run->market_step->seams.update_wishlist_tooltip);

  // The run holds at most five stocks, each with its own name.
  for (int i = 0; i < 4; ++i) ASSERT_NE(run->add_new_stock(), nullptr);
  // One stock from the start plus the four just added make five, so the next request must return
  // null and add nothing.
  EXPECT_EQ(run->add_new_stock(), nullptr);
  std::set<std::string> names;
  for (const stock* st : run->all_stocks()) names.insert(st->full_name);
  // The set drops equal names, so its size reaches the maximum only if there are five stocks and
  // no two share a name.
  EXPECT_EQ(names.size(), MainScreen::max_stock_count);
}

TEST_F(MainScreenTest, PressingAStockRowPutsThatStockOnShowForTheRun) {
  MainScreen* run = boot();
  stock* first = run->all_stocks().front();
  stock* second = run->add_new_stock();
  ASSERT_NE(second, nullptr);
  // Adding a stock also puts it on show, so the first one has to be pressed for the selection to
  // differ from the newest stock. The rest of the test depends on that difference.
  EXPECT_EQ(run->selected_stock(), second);
  ASSERT_EQ(run->run_stocks->stock_button_array.size(), 2u);

  run->run_stocks->stock_button_array.front()->_on_pressed();
  EXPECT_EQ(run->selected_stock(), first);
  EXPECT_EQ(run->new_stock(), second) << "cards still move the newest stock";
  EXPECT_TRUE(run->chart_of(first)->is_visible());
  EXPECT_FALSE(run->chart_of(second)->is_visible());
  // The price is worked out from the first stock's close on its current day and its own
  // multiplier. A readout still following the newest stock would disagree as soon as their prices
  // differ.
  const double shown =
      TradeReadouts::read_price(first->my_data.at(first->day).close, first->price_multiplier);
  EXPECT_DOUBLE_EQ(run->current_price, shown);
  EXPECT_EQ(run->view.price_var_text->get_text(), TradeReadouts::price_text(shown));
}

TEST_F(MainScreenTest, TickClockTakesTheStepTimeAndStartsAfterTheMusic) {
  Json settings = global_settings::defaults();
  settings["queued_time_mult"] = 2;
  ASSERT_TRUE(global_settings::write_file(settings));
  MainScreen* run = start();
  TickClock& clock = *run->tick_clock;
  // 2.5 s lies between the two waits: the step time, twice the base, is already set while the
  // beats are still stopped. The next 0.6 s crosses the second wait and starts them.
  advance(2.5);
  EXPECT_DOUBLE_EQ(clock.queued_time, MainScreen::BASE_QUEUED_TIME * 2);
  EXPECT_TRUE(clock.trade_bgm_syncer().is_stopped()) << "no beats before the music";
  advance(0.6);
  ASSERT_TRUE(run->has_booted());
  EXPECT_FALSE(clock.trade_bgm_syncer().is_stopped());
  EXPECT_EQ(clock.phase, 1);

  // The screen's toggles drive the clock.
  EXPECT_TRUE(clock.play_pressed());
  // Pressing STOP has to release PLAY too, since the clock reads both states from the screen and
  // would otherwise see two contradicting orders.
  run->view.stop_button->set_pressed(true);
  EXPECT_TRUE(clock.stop_pressed());
  EXPECT_FALSE(clock.play_pressed());
}

// The rotation goes on whenever a track ends, the victory's last half second included;
// a track started while the end screen holds the music waits with it.
TEST_F(MainScreenTest, TheMusicRotationGoesOnWhenATrackEndsDuringAVictory) {
  struct Case {
    const char* what;
    bool victory;
    bool paused;
  };
  const Case cases[] = {
      {"a day's music", false, false},
      {"the victory's start, before its pause", true, false},
      {"the victory's pause", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainScreen* run = boot();
    // With old_bgm on, the rotation is not what follows the intro, so the rest of the round would
    // test nothing.
    ASSERT_FALSE(run->old_bgm);
    ASSERT_NE(run->intro_track(), nullptr);
    run->victory_sequence = c.victory;
    run->pause_music(c.paused);

    // Emits the end of the track by hand instead of playing it out. The pause state was set
    // before, as the point is what happens to a track that starts while the music is already held.
    run->intro_track()->finished().emit();
    ASSERT_NE(run->rotation_track(), nullptr) << "the intro leads into the rotation";
    EXPECT_EQ(run->music_rotation.prev_bgm(), MusicRotation::AFTER_INTRO);
    // Started, and held while the end screen holds the music.
    EXPECT_EQ(run->rotation_track()->is_playing(), !c.paused);
    EXPECT_EQ(run->rotation_track()->get_stream_paused(), c.paused);

    for (int i = 0; i < 4; ++i) {
      const eng::MusicPlayer* before = run->rotation_track();
      const int last = run->music_rotation.prev_bgm();
      run->rotation_track()->finished().emit();
      // A new track means another player object, so the pointers must differ. It is fatal because
      // the following checks would otherwise judge the old track.
      ASSERT_NE(run->rotation_track(), before) << "track " << i << " ended and another started";
      EXPECT_NE(run->music_rotation.prev_bgm(), last);
      EXPECT_EQ(run->rotation_track()->is_playing(), !c.paused);
      EXPECT_EQ(run->rotation_track()->get_stream_paused(), c.paused);
    }
    run->pause_music(false);
    EXPECT_TRUE(run->rotation_track()->is_playing()) << "and comes back with the rest";
    run->victory_sequence = false;
  }
}

TEST_F(MainScreenTest, HandRowWorksOnTheRunsDeckAndHoldsTheCharacterCard) {
  SaveNum::instance().current_char = 1;
  MainScreen* run = boot();
  CardHand& hand = *run->card_hand;
  // Compares addresses, not contents: the hand has to work on the run's own decks, so that a card
  // drawn or discarded there is at once seen by the run. Equal copies would pass a comparison of
  // values and drift apart later.
  EXPECT_EQ(&hand.full_deck(), &run->full_deck);
  EXPECT_EQ(&hand.current_remaining_deck(), &run->current_remaining_deck);
  EXPECT_EQ(&hand.current_trash_deck(), &run->current_trash_deck);
  EXPECT_EQ(&hand.current_hand(), &run->current_hand);
  EXPECT_EQ(hand.full_deck().size(), SaveNum::instance().deck(1)->size());
  ASSERT_TRUE(hand.char_skill->has_card());
  EXPECT_EQ(hand.char_skill->myindex, run->character_skill_id);
  EXPECT_EQ(hand.mainscreen, run);
}

TEST_F(MainScreenTest, MarketStepRevealsTheNextStoredDayOnTheChart) {
  MainScreen* run = boot();
  stock& s = *run->new_stock();
  const std::int64_t day = s.day;
  // Puts further days into the stock's data before the step, so that new_day() has a candle to
  // reveal. The day then moves by one and the chart grows by one bar, though two days were asked
  // for.
  s.add_stock_data(2);
  run->market_step->new_day();
  EXPECT_EQ(s.day, day + 1);
  EXPECT_EQ(run->chart_of(&s)->all_bars.size(), 2u);
  run->market_step->end_day();
  EXPECT_FALSE(run->view.play_stop->is_visible());
}

// ---- The meta-progression file ----

TEST_F(MainScreenTest, MetaFileIsCreatedWithTheCountersWhenMissing) {
  boot();
  const eng::JsonRead meta = MetaFile::read();
  ASSERT_TRUE(meta.ok());
  for (const char* key : {"tutorial_complete", "game_count", "win_rate", "lose_count", "win_count"})
    EXPECT_TRUE(meta.data.contains(key)) << key;
  EXPECT_EQ(meta.data["tutorial_complete"], false);
}

TEST_F(MainScreenTest, LeavingTheRunScreenBacksUpTheMetaFile) {
  MainScreen* run = boot();
  ASSERT_TRUE(MetaFile::write(Json::object(), MetaFile::BACKUP_FILE));  // the title's first copy
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["game_count"] = 41; }));
  // Shows that the backup does not hold 41 yet. Without this check the last line could pass even
  // if leaving the screen copied nothing.
  ASSERT_NE(MetaFile::read(MetaFile::BACKUP_FILE).data["game_count"], 41);
  run->queue_free();
  advance(0.1);
  EXPECT_EQ(MetaFile::read(MetaFile::BACKUP_FILE).data["game_count"], 41);
}

TEST_F(MainScreenTest, ExistingMetaFileGetsTutorialCompleteAndTheSeenCards) {
  Json meta = Json::object();
  meta["tutorial_complete"] = false;
  meta["seen_cards"] = Json::array({101, 1101});
  meta["seen_perks"] = Json::array();
  meta["other"] = "kept";
  ASSERT_TRUE(MetaFile::write(meta));
  // Character 7 starts with three passives, which makes the order and the count in seen_perks
  // visible. The difficulty's perk is not expected there, although the run holds it after the
  // first wait.
  SaveNum::instance().current_char = 7;
  MainScreen* run = boot();

  const Json got = MetaFile::read().data;
  EXPECT_EQ(got["tutorial_complete"], true);
  EXPECT_EQ(got["other"], "kept");
  std::set<int> seen;
  for (const auto& id : got["seen_cards"]) seen.insert(id.get<int>());
  for (const auto& [key, entry] : run->full_deck.items())
    EXPECT_TRUE(seen.count(entry["index"].get<int>())) << key;
  // A placeholder is recorded as the card it became.
  EXPECT_FALSE(seen.count(NewRun::RANDOM_RARE_POSI));
  // 101 was in the list beforehand and must stay in it once: the run's cards are merged into what
  // was seen earlier, without dropping old ids or repeating them.
  EXPECT_EQ(std::count(got["seen_cards"].begin(), got["seen_cards"].end(), Json(101)), 1);
  std::vector<int> perks;
  for (const auto& id : got["seen_perks"]) perks.push_back(id.get<int>());
  EXPECT_EQ(perks, (std::vector<int>{20010, 20011, 20012}));
}

// The start-up leaves the meta file to the tutorial, whose first step records it.
TEST_F(MainScreenTest, TutorialRunRecordsItselfAtItsFirstStepAndTakesTheTutorialDeck) {
  Json meta = Json::object();
  meta["tutorial_complete"] = false;
  ASSERT_TRUE(MetaFile::write(meta));
  SaveNum::instance().current_char = 1;
  SaveNum::instance().tutorial_enabled = true;
  MainScreen* run = boot();
  EXPECT_EQ(run->tuto_current_step, 1.0);
  EXPECT_EQ(MetaFile::read().data["tutorial_complete"], true);
  EXPECT_TRUE(run->view.start_day_button->is_disabled());
  // The whole deck is compared, so the tutorial's cards have to arrive unchanged under the same
  // keys, in place of the character's usual deck.
  EXPECT_EQ(run->full_deck, SaveNum::instance().deck_tuto);
  EXPECT_EQ(passive_ids(*run), (std::vector<int>{20100, INTERN_PERK}));
  EXPECT_TRUE(run->tutorial_enabled);
}

// ---- The store client ----

class MainScreenStoreTest : public MainScreenTest {
 protected:
  // The fake has to be installed before initialize(), which is to work on it. Its call list is
  // emptied last, so a test counts what its own run asked for and not the calls of the set-up.
  void SetUp() override {
    MainScreenTest::SetUp();
    SteamServices::reset();
    fake_ = std::make_shared<eng::FakeStoreClient>();
    eng::set_store_client(fake_);
    ASSERT_TRUE(SteamServices::initialize(480));
    fake_->calls.clear();
  }
  // The store client and the link opener are global, so both are taken out again before the
  // fixture's own clean-up. The opener set by one test captures a local vector and must not
  // outlive that test.
  void TearDown() override {
    eng::set_store_client(nullptr);
    SteamServices::reset();
    eng::set_link_opener({});
    MainScreenTest::TearDown();
  }
  std::shared_ptr<eng::FakeStoreClient> fake_;
};

TEST_F(MainScreenStoreTest, ARunRequestsTheStartAchievementButACustomRunDoesNot) {
  // Character 1 goes first because it has to find no meta file and report the counters of a new
  // one. For character 11 the file is written beforehand, which takes the other branch.
  for (int character : {1, 11}) {
    SCOPED_TRACE(character);
    SaveNum::reset();
    SaveNum::instance().current_char = character;
    if (character == 11) {
      ASSERT_TRUE(MetaFile::write(Json{{"tutorial_complete", true}}));
    }
    fake_->calls.clear();
    fake_->achievements.clear();
    boot();
    EXPECT_EQ(fake_->achievements.count("ACH_STARTGAME"), character == 11 ? 0u : 1u);
    // Only the run that found no meta file reports the four counters.
    if (character == 1) {
      EXPECT_EQ(fake_->int_stats["game_count"], 0);
      EXPECT_EQ(fake_->int_stats["win_count"], 0);
      EXPECT_EQ(fake_->int_stats["lose_count"], 0);
      EXPECT_DOUBLE_EQ(fake_->float_stats["win_rate"], 0.0);
    } else {
      EXPECT_EQ(fake_->call_count("set_stat_int"), 0u);
    }
  }
}

TEST_F(MainScreenStoreTest, StoreLinkFallsBackToTheBrowser) {
  std::vector<std::string> opened;
  eng::set_link_opener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The screen is built on its own, without a tree or a boot, because the link button needs
  // neither.
  MainScreen run;
  run._on_steam_link_pressed();
  EXPECT_EQ(fake_->opened_overlays.size(), 1u);
  EXPECT_TRUE(opened.empty());
  fake_->lacks(eng::StoreCapability::OpenStoreOverlay);
  run._on_steam_link_pressed();
  // The first press opened the overlay and no link, so this one entry belongs to the second press,
  // made after the overlay was taken away.
  EXPECT_EQ(opened.size(), 1u);
}

// ---- Opening the run screen ----

TEST_F(MainScreenTest, GameOpensAFreshRunFromTheTitleScreen) {
  the_top* top = open_game();
  auto* title = dynamic_cast<start_screen*>(top->get_screen());
  ASSERT_NE(title, nullptr);
  title->_on_play_button_pressed();
  title->slots._on_save_1_pressed();
  title->slots._on_confirm_load_pressed();
  // Confirming plays the loading animation before the scene is asked for, and the switch itself is
  // done at a frame's end. Hence the wait past the animation and one more frame before the
  // top-level scene is asked for its screen.
  advance(SlotScreens::LOAD_ANIMATION_S + 0.1);
  tree_->advance(0.05);
  auto* run = dynamic_cast<MainScreen*>(top->get_screen());
  ASSERT_NE(run, nullptr);
  advance(3.1);
  EXPECT_TRUE(run->has_booted());
  EXPECT_EQ(run->portrait_id, SaveNum::instance().current_char);
  EXPECT_EQ(run->all_stocks().size(), 1u);
  EXPECT_EQ(run->view.cash_text->get_text(), "$1,000");
}

// Title, run and back: an unlock the run earned is announced on the next title, which
// preselects the character the run was played with.
TEST_F(MainScreenTest, AnUnlockEarnedInARunIsAnnouncedBackOnTheTitle) {
  the_top* top = open_game();
  auto* title = dynamic_cast<start_screen*>(top->get_screen());
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->alerts.queued_alerts.empty());
  title->_on_play_button_pressed();
  title->slots._on_save_1_pressed();
  SaveNum::instance().current_char = 2;  // as the set-up panel leaves it
  SaveNum::instance().difficulty = 1;
  // Loads directly, without the confirm button and its animation, so one frame is enough to reach
  // the run here.
  title->slots.load_game();
  tree_->advance(0.05);
  auto* run = dynamic_cast<MainScreen*>(top->get_screen());
  ASSERT_NE(run, nullptr);
  advance(3.1);
  ASSERT_TRUE(run->has_booted());
  run->ach_unlocked(3);
  run->_on_back_to_home_button_pressed();
  advance(0.5);

  // Going home builds a new title screen, so the pointer has to be fetched again; the one from
  // before the run belongs to a screen that has been replaced.
  title = dynamic_cast<start_screen*>(top->get_screen());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->alerts.queued_alerts, (std::vector<std::string>{"3"}));
  EXPECT_EQ(SaveNum::instance().current_char, 2);
  EXPECT_EQ(SaveNum::instance().difficulty, 1);
  advance(0.6);
  ASSERT_TRUE(title->alerts.is_panel_shown());
  title->alerts.confirm_button->pressed.emit();
  EXPECT_FALSE(title->char_lock_status.at(3));
  // Confirming the alert does two things: character 3's lock goes to false, and the entry in the
  // meta file is marked 2, which records the announcement beyond this title screen.
  EXPECT_EQ(MetaFile::read().data["ach_queue_dic"]["3"]["is_queued"], 2);
}

// Title to run and back, then the same slot continued: the run comes back from its slot
// rather than starting afresh, and no second game is counted.
TEST_F(MainScreenTest, ASlotLeftForTheTitleIsContinuedFromIt) {
  the_top* top = open_game();
  auto* title = dynamic_cast<start_screen*>(top->get_screen());
  ASSERT_NE(title, nullptr);
  title->_on_play_button_pressed();
  // A fresh install's first run, its tutorial declined: it must be saved like any other.
  title->slots._on_save_1_pressed();
  ASSERT_TRUE(title->slots.tutorial_toggle->is_pressed()) << "offered first";
  title->slots.tutorial_toggle->set_pressed(false);
  title->slots._on_tutorial_toggle_button_toggled(false);
  ASSERT_FALSE(SaveNum::instance().tutorial_enabled);
  title->slots._on_confirm_load_pressed();
  advance(SlotScreens::LOAD_ANIMATION_S + 0.1);
  tree_->advance(0.05);
  auto* run = dynamic_cast<MainScreen*>(top->get_screen());
  ASSERT_NE(run, nullptr);
  advance(3.1);
  ASSERT_TRUE(run->has_booted());
  run->view.start_day_button->pressed.emit();  // the day's start saves the run
  advance(1.5);
  ASSERT_TRUE(eng::exists(sl::slot_file(1)));
  // Both figures are copied while the run still stands, since going home removes the screen they
  // are read from.
  const int character = run->portrait_id;
  const auto stocks = run->all_stocks().size();
  run->_on_back_to_home_button_pressed();
  advance(0.5);

  title = dynamic_cast<start_screen*>(top->get_screen());
  ASSERT_NE(title, nullptr);
  // Read after the return to the title, so whatever the first run counted is already included.
  // Continuing the slot must leave the number as it is; starting afresh would raise it.
  const double games = MetaFile::read().data.value("game_count", 0.0);
  title->_on_play_button_pressed();
  EXPECT_NE(title->slots.save_labels[0]->get_text(), "[right][EMPTY]");
  title->slots._on_save_1_pressed();
  EXPECT_EQ(title->slots.confirm_load->get_text(), "LOAD");
  title->slots._on_confirm_load_pressed();
  advance(SlotScreens::LOAD_ANIMATION_S + 0.1);
  tree_->advance(0.05);
  run = dynamic_cast<MainScreen*>(top->get_screen());
  ASSERT_NE(run, nullptr);
  advance(3.1);
  EXPECT_TRUE(run->saveload_finished);
  EXPECT_EQ(run->portrait_id, character);
  EXPECT_EQ(run->all_stocks().size(), stocks);
  EXPECT_EQ(MetaFile::read().data.value("game_count", 0.0), games);
}

// ---- A slot that already holds a run ----

TEST_F(MainScreenTest, SlotWithASavedRunIsNotOverwrittenAndReturnsToTheTitle) {
  const std::string saved = R"({"balance": 5000})";
  ASSERT_TRUE(eng::make_dir("save1"));
  ASSERT_TRUE(eng::write_atomic(sl::slot_file(1), saved));
  std::vector<std::string> asked;
  // The handler refers to the local vector, so the connection is kept and cut at the end of the
  // test. Left connected to the global Events, it would write to a vector that no longer exists.
  auto conn = Events::get().change_scene.connect(
      [&asked](const std::string& path) { asked.push_back(path); });
  eng::LogCapture log;
  // Uses start() instead of boot(), which would report a failure: this run is expected to give up
  // and ask for the title, so has_booted() is not due to become true.
  MainScreen* run = start();
  EXPECT_TRUE(asked.empty()) << "the switch waits for the end of the frame";
  tree_->advance(0.05);
  EXPECT_EQ(asked, (std::vector<std::string>{std::string(scenes::START_SCREEN)}));
  EXPECT_FALSE(run->saveload_finished);
  EXPECT_EQ(eng::read_text(sl::slot_file(1)).text, saved);
  Events::get().change_scene.disconnect(conn);
}

TEST_F(MainScreenTest, ArchiveNumberIsTakenOnceAndAnotherArchiveDoesNotBlockANewRun) {
  ASSERT_TRUE(eng::make_dir("archive/99"));
  ASSERT_TRUE(eng::write_atomic(sl::archive_file(99), "{}"));
  SaveNum::instance().archive_id = 5;  // no such archive: the slot starts a new run
  MainScreen* run = boot();
  EXPECT_TRUE(run->saveload_finished);
  // The number is cleared although archive 5 was not found, so it counts for one start and the
  // next run does not look for that archive again.
  EXPECT_EQ(SaveNum::instance().archive_id, 0);
}

}  // namespace
}  // namespace qm

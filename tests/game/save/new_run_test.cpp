// The pieces of a new run that draw or order: the custom character's card types from
// its deck, character 8's two drawn types, and the RANDOM placeholders.
#include "game/save/new_run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

class NewRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
  void TearDown() override {
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
  static Json deck_of(const std::vector<int>& cards) {
    Json deck = Json::object();
    int key = 1;
    for (int id : cards) deck[std::to_string(key++)] = SaveNum::deck_entry(id);
    return deck;
  }

  eng::TempDataDir data_;
  MainScreen screen_;
};

TEST_F(NewRunTest, CustomPoolTakesTheCommonestTypeListsOfTheDeck) {
  // Card types: 101, 102 bull (0); 201 bear (1); 1101 investor (4); 1112 monkey (8);
  // 2111 system and glitch (2, 7); 1107 system (2).
  const std::vector<std::pair<std::string, std::pair<std::vector<int>, std::vector<int>>>> cases = {
      {"no cards", {{}, {0, 1, 2}}},
      {"a two-type list first", {{2111, 2111, 1101, 2111}, {2, 7, 4, 0}}},
      {"three single lists, commonest first", {{1101, 1112, 1112, 101, 1112, 101}, {8, 0, 4}}},
      {"equal counts keep the order met", {{1112, 1101, 1112, 1101}, {8, 4, 0}}},
      {"a later list overtaking moves the others down",
       {{1101, 1112, 1112, 1107, 1107, 1107}, {2, 8, 4}}},
      // Bear in first place pushes the starting bear to third: a type is never named
      // twice, so the next starting type takes that place.
      {"all bear", {{201, 201, 201}, {1, 0, 2}}},
      {"bear before fewer bull", {{201, 201, 101}, {1, 0, 2}}},
  };
  for (const auto& [what, c] : cases) {
    SCOPED_TRACE(what);
    SaveNum& s = SaveNum::instance();
    s.current_char = NewRun::CUSTOM_CHAR;
    NewRun run(screen_, s, ItemDic::instance());
    EXPECT_EQ(run.custom_pool(deck_of(c.first)), c.second);
  }
}

TEST_F(NewRunTest, FliesDrawTwoTypesItDoesNotHold) {
  SaveNum& s = SaveNum::instance();
  s.current_char = NewRun::FLIES_CHAR;
  NewRun run(screen_, s, ItemDic::instance());
  std::set<int> second_types;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    eng::rng().seed(seed);
    const std::vector<int> pool = run.starting_id_pool();
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0], 9);
    EXPECT_EQ(std::set<int>(pool.begin(), pool.end()).size(), 3u) << "seed " << seed;
    for (int t : pool) EXPECT_NE(t, 8);
    second_types.insert(pool[1]);
  }
  // Every offerable type but monkey and junk turns up.
  EXPECT_EQ(second_types, (std::set<int>{0, 1, 2, 3, 4, 6, 11, 12, 13}));
}

TEST_F(NewRunTest, TwoPlaceholdersOfOneKindAreDrawnApart) {
  SaveNum& s = SaveNum::instance();
  s.current_char = NewRun::CUSTOM_CHAR;
  s.custom_deck = deck_of({1157, 1157, 2155, 2155});
  NewRun run(screen_, s, ItemDic::instance());
  bool differed = false;
  for (std::uint64_t seed = 1; seed <= 20 && !differed; ++seed) {
    eng::rng().seed(seed);
    const Json deck = run.starting_deck();
    differed = deck["1"]["index"] != deck["2"]["index"] || deck["3"]["index"] != deck["4"]["index"];
  }
  EXPECT_TRUE(differed);
}

// REHABILIATION's tier at the edges of its draws: common once the first roll passes the
// chance, and only then no second roll; at or under the chance the second roll's 1 gives
// the top tier, anything else the second one. A chance of 0 is always common.
TEST(NewRunTiers, RehabiliationTakesItsTierFromTheTwoRolls) {
  struct Case {
    bool positive;
    double chance;
    int first_roll;
    int second_roll;  // 0: not drawn
    PoolTier tier;
  };
  const std::vector<Case> cases = {
      {true, 15, 16, 0, NORM_POSI},    {true, 15, 100, 0, NORM_POSI},
      {true, 15, 15, 2, RARE_POSI},    {true, 15, 15, 1, LEGEND_POSI},
      {true, 15, 1, 6, RARE_POSI},     {true, 15, 1, 1, LEGEND_POSI},
      {false, 15, 16, 0, NORM_NEGA},   {false, 15, 15, 2, RARE_NEGA},
      {false, 15, 15, 1, LEGEND_NEGA}, {true, 0, 1, 0, NORM_POSI},
      {true, 21, 21, 2, RARE_POSI},    {true, 21, 22, 0, NORM_POSI},
      {true, 15.5, 16, 0, NORM_POSI},  {true, 100, 100, 1, LEGEND_POSI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.positive) + " chance " + std::to_string(c.chance) + " roll " +
                 std::to_string(c.first_roll) + "/" + std::to_string(c.second_roll));
    int second_draws = 0;
    const PoolTier tier = NewRun::pool_tier(c.positive, c.chance, c.first_roll, [&] {
      ++second_draws;
      return c.second_roll;
    });
    EXPECT_EQ(tier, c.tier);
    EXPECT_EQ(second_draws, c.second_roll == 0 ? 0 : 1);
  }
}

TEST_F(NewRunTest, PoolPlaceholderFallsBackWhenItsTierIsEmpty) {
  SaveNum& s = SaveNum::instance();
  s.current_char = NewRun::CUSTOM_CHAR;
  s.custom_deck = deck_of({1167, 2165});
  // Bull alone has no negative cards: the bear placeholder has nothing to become.
  screen_.set_id_pool({0});
  NewRun run(screen_, s, ItemDic::instance());
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    eng::rng().seed(seed);
    const Json deck = run.starting_deck();
    const int posi = deck["1"]["index"].get<int>();
    EXPECT_NE(posi, NewRun::RANDOM_POOL_POSI) << "a bull card is always there";
    EXPECT_EQ(deck["2"]["index"].get<int>(), NewRun::RANDOM_POOL_NEGA)
        << "kept, not a made-up card";
  }
}

}  // namespace
}  // namespace qm

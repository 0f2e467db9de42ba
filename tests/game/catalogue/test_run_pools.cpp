// Filling the six shop pools of a run from the run's card types.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using Pool = std::vector<std::string>;

// The colour a card shows in the shop, stated independently of the pool table.
bool is_green(int id) {
  static const std::set<int> red = {1106, 1120, 1126, 1140};
  static const std::set<int> green = {2104, 2109, 2124, 2127, 2140};
  if (red.count(id)) return false;
  if (green.count(id)) return true;
  return id < 200 || (id > 1000 && id < 2000);
}

struct RunPools : ::testing::Test {
  ItemDic dic;
  Pool main_type_pool = dic.type_pool;

  void rebuild(const std::vector<int>& id_pool) { dic.rebuild_pool(id_pool, main_type_pool); }
  std::vector<std::string> all_ids() const {
    std::vector<std::string> all;
    for (int t = 0; t < POOL_TIER_COUNT; ++t) {
      const Pool& p = dic.pool(static_cast<PoolTier>(t));
      all.insert(all.end(), p.begin(), p.end());
    }
    return all;
  }
  bool anywhere(const std::string& id) const {
    auto all = all_ids();
    return std::find(all.begin(), all.end(), id) != all.end();
  }
};

TEST_F(RunPools, FirstCharacterTypes) {
  rebuild({0, 1, 4});
  EXPECT_EQ(dic.norm_posi_pool, (Pool{"103", "111", "112", "1102", "1103"}));
  EXPECT_EQ(dic.rare_posi_pool, (Pool{"110", "1104", "2104"}));
  EXPECT_EQ(dic.legend_posi_pool, (Pool{"113", "1105", "1158"}));
  EXPECT_EQ(dic.norm_nega_pool, (Pool{"203", "211", "212", "2102", "2131"}));
  EXPECT_EQ(dic.rare_nega_pool, (Pool{"210", "2105", "2103"}));
  EXPECT_EQ(dic.legend_nega_pool, (Pool{"213", "1106", "2156"}));
  EXPECT_EQ(main_type_pool, (Pool{"2", "3", "6", "8", "9", "11", "12", "13"}));
}

TEST_F(RunPools, BugNeedsBothSystemAndGlitch) {
  rebuild({0, 1, 2});
  EXPECT_FALSE(anywhere("2111"));

  rebuild({7, 0, 1, 2});  // order of id_pool does not matter: system is added first
  EXPECT_EQ(dic.rare_nega_pool, (Pool{"210", "2110", "2111"}));
  EXPECT_EQ(std::count(dic.rare_nega_pool.begin(), dic.rare_nega_pool.end(), "2111"), 1);

  // Adding glitch on top of an existing system run brings BUG in once.
  rebuild({0, 1, 2});
  dic.add_type(7, {0, 1, 2, 7}, main_type_pool);
  EXPECT_EQ(std::count(dic.rare_nega_pool.begin(), dic.rare_nega_pool.end(), "2111"), 1);

  // Removing either type and rebuilding takes it out again, with that type's cards.
  rebuild({0, 1, 7});
  EXPECT_FALSE(anywhere("2111"));
  EXPECT_FALSE(anywhere("2110"));
  rebuild({0, 1, 2});
  EXPECT_FALSE(anywhere("2111"));
  EXPECT_FALSE(anywhere("2018"));
}

TEST_F(RunPools, RepeatedAndUnknownTypesAreHarmless) {
  rebuild({9, 9, 3});
  Pool once = all_ids();
  rebuild({9, 3});
  EXPECT_EQ(all_ids(), once);
  EXPECT_EQ(std::count(once.begin(), once.end(), "1124"), 1);

  rebuild({5, 10, 42});
  EXPECT_TRUE(all_ids().empty());
  EXPECT_FALSE(dic.add_type(5, {5}, main_type_pool));

  rebuild({});
  EXPECT_TRUE(all_ids().empty());
}

TEST_F(RunPools, EveryTypeFillsEveryPoolOnceAndByColour) {
  rebuild({0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13});
  EXPECT_TRUE(main_type_pool.empty());
  const auto all = all_ids();
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size())
      << "an id stands in two pools";
  EXPECT_TRUE(anywhere("2111"));
  for (int t = 0; t < POOL_TIER_COUNT; ++t) {
    const bool green_tier = t < NORM_NEGA;
    for (const std::string& id : dic.pool(static_cast<PoolTier>(t))) {
      EXPECT_EQ(is_green(std::stoi(id)), green_tier) << id << " in tier " << t;
      EXPECT_NE(dic.find_item(id), nullptr) << id;
    }
  }
  // The characters' own cards and the plain bull and bear cards never stand in a pool.
  for (const char* id : {"1101", "2101", "1131", "2106", "1112", "1153", "1154", "2153", "1156",
                         "1168", "1169", "100", "101", "102", "105", "200", "209"}) {
    EXPECT_FALSE(anywhere(id)) << id;
  }
  // Glitch's own cards: CHAOS is common red.
  EXPECT_EQ(
      dic.norm_nega_pool[std::find(dic.norm_nega_pool.begin(), dic.norm_nega_pool.end(), "2018") -
                         dic.norm_nega_pool.begin()],
      "2018");
}

TEST_F(RunPools, RebuildStartsFromEmptyPoolsAndResetRestoresStartState) {
  rebuild({0, 1, 4});
  rebuild({0, 1, 4});
  EXPECT_EQ(dic.norm_posi_pool.size(), 5u);
  dic.type_pool.clear();
  dic.reset_run_state();
  EXPECT_TRUE(all_ids().empty());
  EXPECT_EQ(dic.type_pool, (Pool{"0", "1", "2", "3", "4", "6", "8", "9", "11", "12", "13"}));
}

}  // namespace
}  // namespace qm

// The six shop pools filled from each character's starting card types.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/catalogue/item_dic.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Sizes = std::array<std::size_t, POOL_TIER_COUNT>;

// How many cards each type brings to each tier, counted off the type table by hand.
const std::map<int, Sizes>& cards_per_tier() {
  static const std::map<int, Sizes> sizes = {
      {0, {3, 1, 1, 0, 0, 0}},  {1, {0, 0, 0, 3, 1, 1}},  {2, {2, 2, 2, 2, 1, 2}},
      {3, {2, 2, 2, 2, 2, 2}},  {4, {2, 2, 2, 2, 2, 2}},  {6, {2, 2, 2, 2, 2, 2}},
      {7, {1, 0, 3, 1, 0, 3}},  {8, {2, 3, 1, 2, 3, 1}},  {9, {2, 2, 2, 2, 2, 2}},
      {11, {2, 2, 2, 2, 2, 2}}, {12, {2, 2, 2, 2, 2, 2}}, {13, {2, 2, 2, 2, 2, 2}},
  };
  return sizes;
}

const std::vector<int> EVERY_TYPE = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13};

struct PoolCase {
  std::string what;
  std::vector<int> id_pool;
};

std::vector<PoolCase> character_cases() {
  const SaveNum tables([](const std::string& s) { return s; });
  std::vector<PoolCase> cases;
  for (int n = 1; n <= 10; ++n) {
    cases.push_back({"character " + std::to_string(n), *tables.prof_names.at(n).starting_pool});
  }
  // Character 8 starts with junk and two types drawn from the offerable ones; a draw
  // may repeat junk.
  cases.push_back({"character 8 with bird and authority", {9, 3, 13}});
  cases.push_back({"character 8 drawing junk again", {9, 9, 4}});
  // Character 11 takes every type, or the type lists most frequent in its deck, which
  // for CHAOS are the numbers 0 to 13 with 5 and 10 among them.
  cases.push_back({"character 11 with every type", EVERY_TYPE});
  cases.push_back(
      {"character 11 with a deck of CHAOS", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}});
  cases.push_back({"character 11 with investor and monkey", {4, 8, 4}});
  return cases;
}

TEST(CharacterPools, StartingTypesFillTheSixPools) {
  ItemDic dic;
  for (const PoolCase& c : character_cases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> main_type_pool = dic.type_pool;
    dic.rebuild_pool(c.id_pool, main_type_pool);

    const std::set<int> owned(c.id_pool.begin(), c.id_pool.end());
    Sizes want{};
    for (const auto& [type, sizes] : cards_per_tier()) {
      if (!owned.count(type)) continue;
      for (int t = 0; t < POOL_TIER_COUNT; ++t) want[t] += sizes[t];
    }
    const bool bug = owned.count(2) && owned.count(7);
    if (bug) want[RARE_NEGA] += 1;

    std::set<std::string> seen;
    for (int t = 0; t < POOL_TIER_COUNT; ++t) {
      const auto& pool = dic.pool(static_cast<PoolTier>(t));
      EXPECT_EQ(pool.size(), want[t]) << "tier " << t;
      const std::string colour = t < NORM_NEGA ? "GREEN" : "RED";
      for (const std::string& id : pool) {
        EXPECT_TRUE(seen.insert(id).second) << id << " stands twice";
        EXPECT_EQ(dic.check_skill_color(id), colour) << id;
        // Each card is of a type the run owns.
        const CardRecord& r = dic.item(id);
        bool of_owned_type = false;
        for (long long type : r.id)
          of_owned_type = of_owned_type || owned.count(static_cast<int>(type));
        EXPECT_TRUE(of_owned_type) << id;
      }
    }
    EXPECT_EQ(seen.count("2111"), bug ? 1u : 0u);

    // The shop may still offer exactly the offerable types the run lacks.
    std::vector<std::string> still_offered;
    for (const std::string& type : dic.type_pool) {
      if (!owned.count(std::stoi(type))) still_offered.push_back(type);
    }
    EXPECT_EQ(main_type_pool, still_offered);
  }
}

TEST(CharacterPools, CharacterSevenOwnsEveryCardOfTheTypeTable) {
  ItemDic dic;
  std::vector<std::string> main_type_pool = dic.type_pool;
  dic.rebuild_pool(*SaveNum([](const std::string& s) { return s; }).prof_names.at(7).starting_pool,
                   main_type_pool);
  std::size_t total = 0;
  for (int t = 0; t < POOL_TIER_COUNT; ++t) total += dic.pool(static_cast<PoolTier>(t)).size();
  EXPECT_EQ(total, 126u) << "125 cards of the type table and BUG";
  EXPECT_TRUE(main_type_pool.empty());
}

}  // namespace
}  // namespace qm

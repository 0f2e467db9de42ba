// The run's card types: every change of the owned types rebuilds the shop pools, and
// the offerable types lose each owned one.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/catalogue/run_card_types.h"

namespace qm {
namespace {

using Names = std::vector<std::string>;

bool in_pools(const ItemDic& dic, const std::string& id) {
  for (int t = 0; t < POOL_TIER_COUNT; ++t) {
    const auto& p = dic.pool(static_cast<PoolTier>(t));
    if (std::find(p.begin(), p.end(), id) != p.end()) return true;
  }
  return false;
}

TEST(RunCardTypes, AFirstCharacterRunThroughItsShop) {
  ItemDic dic;
  RunCardTypes run(dic);
  EXPECT_EQ(run.type_pool, (Names{"0", "1", "2", "3", "4", "6", "8", "9", "11", "12", "13"}));

  run.set_id_pool({0, 1, 4});
  EXPECT_EQ(run.type_pool, (Names{"2", "3", "6", "8", "9", "11", "12", "13"}));
  EXPECT_TRUE(in_pools(dic, "1102"));

  // The first start-day press opens glitch to the shop's later type offers (the day's
  // start pushes it, checked on the real day).
  run.type_pool.push_back("7");
  EXPECT_EQ(run.type_pool, (Names{"2", "3", "6", "8", "9", "11", "12", "13", "7"}));

  // A chosen type offer adds that type's cards at once.
  run.append_type(7);
  EXPECT_EQ(run.id_pool(), (std::vector<int>{0, 1, 4, 7}));
  EXPECT_TRUE(in_pools(dic, "2018"));
  EXPECT_EQ(std::count(run.type_pool.begin(), run.type_pool.end(), "7"), 0);
  run.append_type(2);
  EXPECT_TRUE(in_pools(dic, "2111"));

  // Removing a type takes its cards (and BUG) out, and it is not offered again.
  EXPECT_TRUE(run.remove_type(7));
  EXPECT_FALSE(in_pools(dic, "2018"));
  EXPECT_FALSE(in_pools(dic, "2111"));
  EXPECT_TRUE(in_pools(dic, "2110"));
  EXPECT_EQ(std::count(run.type_pool.begin(), run.type_pool.end(), "7"), 0);
  EXPECT_FALSE(run.remove_type(5));
}

TEST(RunCardTypes, ARunOwningGlitchIsNotOfferedItAgain) {
  ItemDic dic;
  RunCardTypes run(dic);
  run.set_id_pool({0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13});
  EXPECT_TRUE(run.type_pool.empty());
  EXPECT_TRUE(in_pools(dic, "2018"));
  // Neither a rebuild nor another type taken or removed brings glitch back on offer.
  run.rebuild_pool();
  EXPECT_TRUE(run.type_pool.empty());
  EXPECT_TRUE(run.remove_type(3));
  EXPECT_TRUE(run.type_pool.empty());
  run.append_type(3);
  EXPECT_TRUE(run.type_pool.empty());
  // A run that removed glitch is not offered it again either.
  EXPECT_TRUE(run.remove_type(7));
  EXPECT_TRUE(run.type_pool.empty());
  EXPECT_FALSE(in_pools(dic, "2018"));
}

TEST(RunCardTypes, ALoadedRunRestoredTypeByTypeMatchesANewOne) {
  ItemDic fresh_dic, loaded_dic;
  RunCardTypes fresh(fresh_dic);
  fresh.set_id_pool({9, 3, 13});
  fresh.type_pool.push_back("7");  // as the first day's start leaves it

  RunCardTypes loaded(loaded_dic);
  loaded.type_pool = fresh.type_pool;  // saved with the run
  for (int type : {9, 3, 13}) loaded.append_type(type);
  EXPECT_EQ(loaded.type_pool, fresh.type_pool);
  for (int t = 0; t < POOL_TIER_COUNT; ++t) {
    EXPECT_EQ(loaded_dic.pool(static_cast<PoolTier>(t)), fresh_dic.pool(static_cast<PoolTier>(t)))
        << t;
  }

  // The next run screen starts from the offerable types again.
  loaded.start();
  EXPECT_EQ(loaded.type_pool, loaded_dic.type_pool);
}

}  // namespace
}  // namespace qm

// The pill catalogue's rows, pools, texts and its reference check.

#include <gtest/gtest.h>

#include <string>

#include "game/pills/pill_dic.h"

namespace qm {
namespace {

// The 15 rows are pills 0 to 13 and the row 999. The pools share out the 14 real pills: 1 rare, 3
// uncommon and 10 normal.
TEST(PillsDicTest, RowsPoolsAndTextsAreWhole) {
  const PillsDic& dic = PillsDic::instance();
  EXPECT_TRUE(dic.check_references().empty());
  EXPECT_EQ(dic.ids().size(), 15u);
  EXPECT_EQ(dic.name_of(7), "COCKTAIL");
  EXPECT_EQ(dic.thumbnail_of(13), "Graphics/UI/consumable/poison_pill.png");
  EXPECT_EQ(PillsDic::as_ids(dic.rare_pill_pool()), (std::vector<int>{0}));
  EXPECT_EQ(PillsDic::as_ids(dic.uncommon_pill_pool()), (std::vector<int>{11, 13, 6}));
  EXPECT_EQ(PillsDic::as_ids(dic.norm_item_pool()),
            (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 12}));
  EXPECT_EQ(dic.collection_order().front(), "0");
  EXPECT_EQ(dic.collection_order().size(), 14u);
  for (int id = 0; id <= 13; ++id) {
    const std::string desc = dic.setup_desc(id);
    EXPECT_FALSE(desc.empty()) << id;
    // rfind from position 0 tests for a prefix. The header marks the uncommon pool's pills, while
    // pill 0 of the rare pool goes without it.
    EXPECT_EQ(desc.rfind(PillsDic::RARE_HEADER, 0) == 0, id == 6 || id == 11 || id == 13) << id;
  }
  EXPECT_EQ(dic.setup_desc(999), "PILL NOT FOUND YET");
}

// Unlike 999, id 57 has no row, so its text is empty. The null screen shows that the refusal needs
// no run.
TEST(PillsDicTest, AnUnknownIdIsShownAsLocked) {
  const PillsDic& dic = PillsDic::instance();
  EXPECT_FALSE(dic.has_pill(57));
  EXPECT_EQ(dic.item(57).name, "LOCKED");
  EXPECT_FALSE(dic.can_use(57, nullptr, nullptr));
  EXPECT_FALSE(dic.can_be_spawned(57, nullptr));
  EXPECT_EQ(dic.setup_desc(57), "");
}

}  // namespace
}  // namespace qm

// The card files in the catalogue's registry: every card of these files has its price
// move, after-play step and text (ADAPTIVE without an after-play step, LOCKED with its
// text alone); registering twice changes nothing; and the reference records the moves
// read keep one tick and their price mode.

#include "game/cards/card_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

std::vector<int> ids_of_the_card_files() {
  std::vector<int> ids;
  for (int id = 100; id <= 113; ++id) ids.push_back(id);
  for (int id = 200; id <= 213; ++id) ids.push_back(id);
  for (int id : {121, 1000, 1101, 1102, 1103, 1104, 1105, 1106, 1158, 2101, 2102, 2103, 2104, 2105,
                 2131, 2156})
    ids.push_back(id);
  for (int id : {1108, 1109, 1110, 1111, 1131, 2106, 2107, 2108, 2109, 2110, 2111, 2112})
    ids.push_back(id);                                                                // system
  for (int id : {1128, 1129, 1130, 1132, 2128, 2129, 2130, 2018}) ids.push_back(id);  // glitch
  ids.push_back(1153);                                                                // pharma
  return ids;
}

TEST(CardRegistryTest, EveryCardHasItsFunctions) {
  ItemDic dic;
  register_card_files(dic.effects());
  for (int id : ids_of_the_card_files()) {
    SCOPED_TRACE(id);
    ASSERT_NE(dic.find_item(id), nullptr);
    EXPECT_TRUE(dic.effects().has_function(id, CardHook::active_item));
    EXPECT_TRUE(dic.effects().has_function(id, CardHook::on_visible_trigger));
    EXPECT_TRUE(dic.effects().has_function(id, CardHook::setup_desc));
    EXPECT_FALSE(dic.effects().setup_desc(id).empty());
  }
  EXPECT_TRUE(dic.effects().has_function("active_item_122"));
  EXPECT_FALSE(dic.effects().has_function("on_visible_trigger_122"));
  EXPECT_TRUE(dic.effects().has_function("setup_desc_999"));
  // The character slot's card says what it is, and is never played.
  EXPECT_EQ(dic.effects().setup_desc(11), "INCREASE SHARE BY 1");
  EXPECT_FALSE(dic.effects().has_function("active_item_11"));
  EXPECT_FALSE(dic.effects().has_function("active_item_999"));
  EXPECT_TRUE(dic.effects().has_function("setup_on_draw_1104"));
  EXPECT_TRUE(dic.effects().has_function("setup_on_draw_2103"));
  EXPECT_FALSE(dic.effects().has_function("setup_on_draw_1105"));
  EXPECT_TRUE(dic.effects().has_function("setup_on_draw_2110"));
}

TEST(CardRegistryTest, RegisteringTwiceChangesNothingAndSaysNothing) {
  ItemDic dic;
  register_card_files(dic.effects());
  const std::vector<int> before = dic.effects().registered_ids();
  eng::LogCapture log;
  register_card_files(dic.effects());
  EXPECT_EQ(dic.effects().registered_ids(), before);
  EXPECT_FALSE(log.contains("registered twice"));
}

TEST(CardRegistryTest, ReferenceRecordsCostOneTickInTheirMode) {
  ItemDic dic;
  for (int id : {100, 121, 1001, 1002, 1004, 1005, 1006, 1007, 1009, 2001}) {
    SCOPED_TRACE(id);
    ASSERT_NE(dic.find_item(id), nullptr);
    EXPECT_EQ(dic.item(id).cost, 1);
    EXPECT_EQ(dic.item(id).cost_dir, 9);
  }
  EXPECT_EQ(dic.item(2129).cost_dir, 10);
}

}  // namespace
}  // namespace qm

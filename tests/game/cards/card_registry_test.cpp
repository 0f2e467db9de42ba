// The card files in the catalogue's registry: every card a run plays, by its record's
// role, has its price move, after-play step and text (ADAPTIVE without an after-play
// step), every card only shown (LOCKED) its text; registering twice changes nothing; and
// the reference records the moves read keep one tick and their price mode.

#include "game/cards/card_registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

// The cards the card files were first written for, the placeholders 1167 and 2165
// among them: never played, they keep their functions all the same.
std::vector<int> ids_of_the_first_card_files() {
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
  for (int id = 1159; id <= 1169; ++id) ids.push_back(id);  // the green top tier
  for (int id = 2157; id <= 2165; ++id) ids.push_back(id);  // the red top tier
  // Monkeys, birds and junk.
  for (int id : {1112, 1113, 1114, 1115, 1116, 1117, 2113, 2114, 2115, 2116, 2132, 1118, 1119,
                 1120, 1121, 1122, 1154, 2117, 2118, 2119, 2120, 1124, 1125, 1126, 1127, 2122,
                 2123, 2124, 2125, 2126, 2127})
    ids.push_back(id);
  return ids;
}

// Every record of the catalogue that a run plays, by its role, and the first files' cards.
std::vector<int> ids_of_the_card_files(const ItemDic& dic) {
  std::set<int> ids;
  for (const auto& [key, record] : dic.norm_items)
    if (record.role == CardRecord::Role::Play) ids.insert(record.card_id);
  for (int id : ids_of_the_first_card_files()) ids.insert(id);
  return {ids.begin(), ids.end()};
}

TEST(CardRegistryTest, TheLaterTypesArePlayedCards) {
  ItemDic dic;
  // The tools, the authorities, the later birds (OSTRICH, BLACK SWAN) and the rest of
  // the second series.
  std::vector<int> later;
  for (int id = 1133; id <= 1152; ++id) later.push_back(id);
  for (int id = 2133; id <= 2154; ++id)
    if (id != 2135) later.push_back(id);  // TRIAL: a record no run reaches
  later.insert(later.end(), {1155, 1156});
  for (int id : later) {
    SCOPED_TRACE(id);
    ASSERT_NE(dic.find_item(id), nullptr);
    EXPECT_EQ(dic.item(id).role, CardRecord::Role::Play);
  }
  EXPECT_EQ(dic.item(2135).role, CardRecord::Role::Kept);
}

TEST(CardRegistryTest, EveryCardHasItsFunctions) {
  ItemDic dic;
  register_card_files(dic.effects());
  for (int id : ids_of_the_card_files(dic)) {
    SCOPED_TRACE(id);
    ASSERT_NE(dic.find_item(id), nullptr);
    EXPECT_TRUE(dic.effects().has_function(id, CardHook::active_item));
    // ADAPTIVE alone has no after-play step (checked below).
    if (id != 122) {
      EXPECT_TRUE(dic.effects().has_function(id, CardHook::on_visible_trigger));
    }
    EXPECT_TRUE(dic.effects().has_function(id, CardHook::setup_desc));
    EXPECT_FALSE(dic.effects().setup_desc(id).empty());
  }
  // A card only ever shown has its text.
  for (const auto& [key, record] : dic.norm_items) {
    if (record.role != CardRecord::Role::Shown) continue;
    SCOPED_TRACE(key);
    EXPECT_TRUE(dic.effects().has_function(record.card_id, CardHook::setup_desc));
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
  for (const char* hook : {"setup_on_draw_1113", "setup_on_draw_2113", "on_delete_2119",
                           "on_delete_1125", "on_delete_2123", "on_delete_2124"})
    EXPECT_TRUE(dic.effects().has_function(hook)) << hook;
}

TEST(CardRegistryTest, TheStartUpCheckNamesNoneOfTheCardFiles) {
  ItemDic dic;
  register_card_files(dic.effects());
  eng::LogCapture log;
  const std::vector<std::string> problems = dic.check_references();
  for (int id : ids_of_the_card_files(dic)) {
    const std::string name = "_" + std::to_string(id);
    for (const std::string& problem : problems) {
      const std::size_t at = problem.find(name);
      // "_1112" must not stand as a whole id ("_11120" would be another card).
      EXPECT_FALSE(at != std::string::npos &&
                   (at + name.size() == problem.size() || !std::isdigit(problem[at + name.size()])))
          << problem;
    }
  }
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

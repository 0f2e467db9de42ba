// The card table, the type rows, the collection lists and the reference check.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/io/log_capture.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using Shape = CardRecord::Shape;
using Types = std::vector<long long>;
using Names = std::vector<std::string>;

// Hands out the shared catalogue as const. Tests that damage a table or need untouched pools
// construct their own ItemDic instead, so the shared one reads the same in every test.
const ItemDic& dic() {
  return ItemDic::instance();
}

// Every card that can stand in a deck, a hand or a shop slot.
std::set<int> playable_ids() {
  // These five stand on no collection list, so they have to be named here. The two number ranges
  // below overlap the lists, 113 for one, and the set drops the repeats.
  std::set<int> ids = {1000, 1157, 2155, 121, 122};
  for (int id = 100; id <= 113; ++id) ids.insert(id);
  for (int id = 200; id <= 213; ++id) ids.insert(id);
  for (const auto& [name, list] : dic().collection_lists()) ids.insert(list->begin(), list->end());
  return ids;
}

// The shape is compared apart from the values because an empty vector is ambiguous: record 22 has
// no id at all, while 1018 has a list with nothing in it.
struct RecordCase {
  int id;
  std::string name;
  std::string thumbnail;
  std::string desc;
  Shape id_shape;
  Types types;
  Shape brand_shape;
  Names brand;
  // No value means the record lacks the key, which is different from a stack that starts at 0.
  std::optional<int> start_stack;
  int modify;
  int cost;
  int cost_dir;
};

TEST(ItemDicRecords, SpecialRecordsKeepTheirOwnShape) {
  const std::string dramatic = "DRAMATICALLY CHANGE STOCK PRICE";
  const std::string placeholder = "placeholder, when not enough cards in deck";
  // The same number can stand in different shapes: 11 holds 999999999999 inside a list and 13
  // holds it bare. The value needs more than 32 bits, which is why types are kept as long long.
  const std::vector<RecordCase> cases = {
      {11,
       "SELL",
       "Graphics/UI/shop/shop13.png",
       "INCREASE SHARE BY 1",
       Shape::List,
       {999999999999LL},
       Shape::List,
       {"null"},
       std::nullopt,
       -3,
       1,
       9},
      {13,
       "VALUES",
       "Graphics/UI/shop/shop13.png",
       dramatic,
       Shape::Bare,
       {999999999999LL},
       Shape::Bare,
       {"null"},
       std::nullopt,
       0,
       3,
       9},
      {22,
       "MISINFORM",
       "Graphics/UI/shop/shop13.png",
       dramatic,
       Shape::Missing,
       {},
       Shape::Missing,
       {},
       std::nullopt,
       0,
       1,
       0},
      {121,
       "REPEATER",
       "Graphics/UI/shop/shop13.png",
       "REPEAT ALL PREVIOUS CARDS PLAYED",
       Shape::List,
       {121},
       Shape::List,
       {"REPEATER"},
       0,
       0,
       1,
       9},
      {122,
       "20: ADAPTIVE",
       "Graphics/UI/assets/asset2.png",
       "ADAPTIVE BIG CHANGE",
       Shape::Bare,
       {20},
       Shape::Missing,
       {},
       0,
       -20,  // the cut it makes, not the bare 20 of its name
       1,
       9},
      {999,
       "LOCKED",
       "Graphics/UI/remakeskillicons/lock.png",
       placeholder,
       Shape::List,
       {99999},
       Shape::List,
       {"NULL"},
       0,
       0,
       1,
       9},
      {1000,
       "NULL",
       "Graphics/UI/remakeskillicons/null2.png",
       placeholder,
       Shape::List,
       {99999},
       Shape::List,
       {"NULL"},
       0,
       0,
       1,
       9},
      {1018,
       "GHOST TRADES",
       "Graphics/UI/remakeskillicons/ghost_trades.png",
       dramatic,
       Shape::List,
       {},
       Shape::List,
       {},
       0,
       0,
       1,
       9},
      {1109,
       "1.1X LEVERAGE",
       "Graphics/UI/remakeskillicons/1.1X_LEVERAGE.png",
       dramatic,
       Shape::List,
       {2},
       Shape::List,
       {"SYSTEM"},
       0,
       0,
       1,
       9},
      {1160,
       "THE KONG",
       "Graphics/UI/remakeskillicons/kong.png",
       dramatic,
       Shape::List,
       {8},
       Shape::List,
       {"APE"},
       2,
       0,
       1,
       9},
      {2018,
       "CHAOS",
       "Graphics/UI/remakeskillicons/chaos.png",
       dramatic,
       Shape::List,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
       Shape::List,
       {"GLITCH", "ALL"},
       0,
       0,
       1,
       9},
      {2110,
       "SCALE IN",
       "Graphics/UI/remakeskillicons/scale_in.png",
       dramatic,
       Shape::List,
       {2},
       Shape::List,
       {"SYSTEM"},
       -10,
       -10,
       1,
       9},
      {2111,
       "BUG",
       "Graphics/UI/remakeskillicons/bug.png",
       dramatic,
       Shape::List,
       {2, 7},
       Shape::List,
       {"SYSTEM", "GLITCH"},
       0,
       0,
       1,
       9},
      {2129,
       "RESET",
       "Graphics/UI/remakeskillicons/reset.png",
       dramatic,
       Shape::List,
       {7},
       Shape::List,
       {"GLITCH"},
       0,
       0,
       1,
       10},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.id);
    const CardRecord& r = dic().item(c.id);
    EXPECT_EQ(r.card_id, c.id);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.thumbnail, c.thumbnail);
    EXPECT_EQ(r.desc, c.desc);
    EXPECT_EQ(r.id_shape, c.id_shape);
    EXPECT_EQ(r.id, c.types);
    EXPECT_EQ(r.brand_shape, c.brand_shape);
    EXPECT_EQ(r.brand, c.brand);
    EXPECT_EQ(r.start_stack, c.start_stack);
    EXPECT_EQ(r.modify, c.modify);
    EXPECT_EQ(r.cost, c.cost);
    EXPECT_EQ(r.cost_dir, c.cost_dir);
    // Price and sell price are the same for every record in the table, so they are checked as
    // constants here.
    EXPECT_EQ(r.price, 1);
    EXPECT_EQ(r.sellprice, 100);
  }
}

TEST(ItemDicRecords, TypeTestsCountOnlyTheTypeList) {
  const CardRecord& chaos = dic().item(2018);
  // The loop includes 5 and 10, which have no type row; the test asks whether the number is in the
  // card's list, not whether such a type exists.
  for (long long t = 0; t <= 13; ++t) EXPECT_TRUE(chaos.has_type(t)) << t;
  EXPECT_TRUE(dic().item(2111).has_type(2));
  EXPECT_TRUE(dic().item(2111).has_type(7));
  EXPECT_FALSE(dic().item(2111).has_type(8));
  // The bare number 20 of ADAPTIVE is no type; the fillers match no type of the game.
  EXPECT_FALSE(dic().item(122).has_type(20));
  for (int id : {999, 1000}) {
    // The fillers carry 99999, which lies outside the range 0 to 13.
    for (long long t = 0; t <= 13; ++t) EXPECT_FALSE(dic().item(id).has_type(t)) << id << " " << t;
  }
}

TEST(ItemDicRecords, StartStacksOfEveryPlayableCard) {
  // Holds the playable cards whose stack does not start at zero. A card that is not in the map
  // must have a stack of 0 that is present; a record without the key would compare unequal.
  const std::map<int, int> stacks = {{1101, 3},   {2101, 3}, {1104, 10}, {1105, 1}, {2103, -6},
                                     {2110, -10}, {1124, 3}, {1127, 20}, {2122, 3}, {2127, 3},
                                     {1137, 3},   {1159, 1}, {1160, 2}};
  for (int id : playable_ids()) {
    auto it = stacks.find(id);
    EXPECT_EQ(dic().item(id).start_stack, std::optional<int>(it == stacks.end() ? 0 : it->second))
        << id;
  }
}

TEST(ItemDicRecords, ModifyOfEveryRecord) {
  std::map<int, int> modify = {{2110, -10}, {11, -3}, {122, -20}};
  for (int i = 1; i <= 13; ++i) {
    // The steps grow with the card number up to a cap, 8 for the 100s and 9 for the 200s: 105
    // gives 5 and 113 gives 8, while 205 gives -5 and 213 gives -9.
    modify[100 + i] = std::min(i, 8);
    modify[200 + i] = -std::min(i, 9);
  }
  // Goes through every record, not just the playable ones, so a stray value on a reference record
  // is found too. Ids missing from the map must have 0.
  for (const auto& [key, r] : dic().norm_items) {
    auto it = modify.find(r.card_id);
    EXPECT_EQ(r.modify, it == modify.end() ? 0 : it->second) << key;
  }
}

TEST(ItemDicRecords, PlayableCardsShareTheCommonFields) {
  const std::set<int> own_desc = {121, 122, 1000};
  // The brands of these cards cannot be derived from their type rows: 1160 says APE by itself, and
  // 2018 has two brands for fourteen types.
  const std::set<int> own_brand = {121, 122, 1000, 1160, 2018};
  for (int id : playable_ids()) {
    SCOPED_TRACE(id);
    const CardRecord& r = dic().item(id);
    EXPECT_EQ(r.cost, 1);
    EXPECT_EQ(r.cost_dir, id == 2129 ? 10 : 9);
    EXPECT_EQ(r.cooldown_s, 0);
    EXPECT_FALSE(r.is_trigger);
    EXPECT_FALSE(r.char_skill);
    if (!own_desc.count(id)) {
      EXPECT_EQ(r.desc, "DRAMATICALLY CHANGE STOCK PRICE");
    }
    if (!own_brand.count(id)) {
      Names expected;
      // The brand has to repeat the short names of the card's types in the same order, so 2111
      // with types 2 and 7 gives SYSTEM, GLITCH.
      for (long long t : r.id) expected.push_back(dic().type_row(std::to_string(t)).short_name);
      EXPECT_EQ(r.brand, expected);
      EXPECT_EQ(r.id.size(), id == 2111 ? 2u : 1u);
    }
  }
}

TEST(ItemDicRecords, LookupByKeyAndByIdAgree) {
  // Addresses are compared, so both lookups must return the one stored record and not an equal
  // copy.
  EXPECT_EQ(&dic().item("1104"), &dic().item(1104));
  EXPECT_EQ(dic().item("1104").name, "SURFER");
  // Keys are matched as text: a leading zero makes a different key even though the number is the
  // same.
  EXPECT_EQ(dic().find_item("01104"), nullptr);
  EXPECT_EQ(dic().find_item(4242), nullptr);
  // Reference records stay for the price moves of other cards.
  for (int id : {1001, 1002, 1004, 1005, 1006, 1007, 1009, 2001, 100, 121}) {
    // This has to stop the test on a missing record. item() would fall back to filler 1000, whose
    // cost of 1 and cost_dir of 9 are the very values checked next, so the gap would go unnoticed.
    ASSERT_NE(dic().find_item(id), nullptr) << id;
    EXPECT_EQ(dic().item(id).cost, 1);
    EXPECT_EQ(dic().item(id).cost_dir, 9);
  }
}

TEST(ItemDicRecords, UnknownIdIsLoggedAndFallsBackToTheFiller) {
  eng::LogCapture log;
  EXPECT_EQ(dic().item(4242).card_id, 1000);
  EXPECT_EQ(dic().item("abc").card_id, 1000);
  // The dictionary form takes the same fallback, so its name is the one of record 1000.
  EXPECT_EQ(dic().item_json(4242)["name"], "NULL");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "4242"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"abc\""));
}

TEST(ItemDicRecords, DictionaryFormListsKeysInRecordOrder) {
  // The keys are compared as a sequence, so a key written in another place fails the test even
  // when its value is right.
  const Names all_keys = {"name",       "thumbnail",  "desc",        "price",      "sellprice",
                          "cooldown_s", "is_trigger", "trigger_dur", "char_skill", "cost",
                          "cost_dir",   "modify",     "id",          "brand",      "start_stack"};
  auto keys_of = [](const nlohmann::ordered_json& j) {
    Names keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
  };
  EXPECT_EQ(keys_of(dic().item_json(1104)), all_keys);
  EXPECT_EQ(dic().item_json("2110")["start_stack"], -10);
  EXPECT_EQ(dic().item_json(2111)["id"], nlohmann::ordered_json({2, 7}));

  // Records of another shape write only the keys they have, with bare values as bare values.
  const auto& adaptive = dic().item_json(122);
  // A bare id is written as a plain number, whereas a list stays an array even with a single
  // entry, as the id of 11 shows below.
  EXPECT_EQ(adaptive["id"], 20);
  EXPECT_FALSE(adaptive.contains("brand"));
  const auto& sell = dic().item_json(11);
  EXPECT_FALSE(sell.contains("start_stack"));
  EXPECT_EQ(sell["id"], nlohmann::ordered_json({999999999999LL}));
  const auto& values = dic().item_json(13);
  EXPECT_EQ(values["id"], 999999999999LL);
  EXPECT_EQ(values["brand"], "null");
  EXPECT_FALSE(dic().item_json(12).contains("id"));
  EXPECT_FALSE(dic().item_json(0).contains("brand"));
  // Each record needs its entry in the dictionary form; a smaller count would mean one was dropped
  // or two shared a key.
  EXPECT_EQ(dic().norm_items_json().size(), dic().norm_items.size());
}

TEST(ItemDicTypes, TypeRows) {
  struct Row {
    std::string key, name, short_name, thumbnail, specialty;
  };
  const std::vector<Row> rows = {
      {"0", "THE BULL", "BULL", "Graphics/UI/pool/bull_pool.png",
       "BULL CARDS SPECIALIZE IN:\nLIFTING STOCK PRICES"},
      {"1", "THE BEAR", "BEAR", "Graphics/UI/pool/bear_pool.png",
       "BEAR CARDS SPECIALIZE IN:\n\nLOWERING STOCK PRICES"},
      {"2", "HAND", "SYSTEM", "Graphics/UI/pool/system_pool.png",
       "SYSTEM CARDS SPECIALIZE IN:\n\n+ORDER BASED CARDS\n+BUFFS"},
      {"4", "VANTREL", "INVESTOR", "Graphics/UI/pool/vantrel_pool.png",
       "INVESTOR CARDS SPECIALIZE IN:\n\n+PRICE CONTROL"},
      {"7", "VIRUS", "GLITCH", "Graphics/UI/pool/glitch_pool.png",
       "GLITCH CARDS SPECIALIZE IN:\n\n+RARE CARDS"},
      {"13", "PLUTOCRAT", "AUTHORITY", "Graphics/UI/pool/authority_pool.png",
       "AUTHORITY CARDS SPECIALIZE IN:\n\n+LOCKING CARDS IN QUEUE"},
      {"999", "UNKNOWN", "UNKNOWN", "Graphics/UI/pool/unknown_pool.png", "NOTHING"},
      {"1011", "ICE", "ICE", "Graphics/UI/consumable/ice.png",
       "IF USED WHEN MARKET IS OPEN, ALL CARDS' PRICE MODIFYING EFFECTS ARE TEMPORARILY BUFFED BY "
       "+1.00X FOR "
       "THE DAY."},
      {"1013", "POISON PILL", "POISON PILL", "Graphics/UI/consumable/poison_pill.png",
       "ADD A STACK ON A RANDOM NON-CURSED PERK."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const TypeRow* t = dic().find_type(row.key);
    // Stops the test before the pointer is used if the row is missing.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, row.name);
    EXPECT_EQ(t->short_name, row.short_name);
    EXPECT_EQ(t->thumbnail, row.thumbnail);
    EXPECT_EQ(t->specialty, row.specialty);
  }
  // 5 and 10 (from CHAOS's list) name no type: the UNKNOWN row stands in, with a warning.
  eng::LogCapture log;
  // find_type reports a missing row with a null pointer, while type_row always gives a usable row
  // and logs a warning when it has to substitute one.
  EXPECT_EQ(dic().find_type("5"), nullptr);
  EXPECT_EQ(dic().type_row("10").name, "UNKNOWN");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"10\""));
}

TEST(ItemDicTypes, OfferLists) {
  EXPECT_EQ(dic().glitch_type_pool, (Names{"1000", "1011", "1013"}));
  EXPECT_EQ(dic().rare_pool, (Names{"105", "121", "122"}));
  // Type 7 has a row but is not among the types on offer at the start, so these are eleven
  // entries.
  const Names offerable = {"0", "1", "2", "3", "4", "6", "8", "9", "11", "12", "13"};
  // Built anew because the pools stay empty until rebuild_pool fills them, and the test wants that
  // first state.
  ItemDic fresh;
  EXPECT_EQ(fresh.type_pool, offerable);
  for (int t = 0; t < POOL_TIER_COUNT; ++t)
    EXPECT_TRUE(fresh.pool(static_cast<PoolTier>(t)).empty());
}

TEST(ItemDicCollection, ListsHoldExactlyTheCollectableCards) {
  // Collected with repeats kept. Comparing its size with that of the set below shows whether an id
  // stands on two lists or twice on one.
  std::vector<int> all;
  for (const auto& [name, list] : dic().collection_lists())
    all.insert(all.end(), list->begin(), list->end());
  const std::set<int> distinct(all.begin(), all.end());
  EXPECT_EQ(all.size(), 143u);
  EXPECT_EQ(distinct.size(), all.size()) << "a card stands on two collection pages";
  // Some of these are playable or serve as fillers, but they must not appear in the collection.
  for (int id : {100, 104, 105, 109, 200, 204, 209, 1000, 1157, 2155, 999, 121, 122}) {
    EXPECT_FALSE(distinct.count(id)) << id;
  }
  // The order is part of the check here, since vectors compare entry by entry.
  EXPECT_EQ(dic().glitch_pool, (std::vector<int>{1130, 1129, 1128, 1132, 2130, 2129, 2128, 2018}));
  EXPECT_EQ(dic().bullbear_pool.front(), 113);
  EXPECT_EQ(dic().authority_pool.back(), 2148);
  EXPECT_EQ(dic().collection_lists().front().first, "bullbear_pool");
}

TEST(ItemDicRecords, CountsOfTheTables) {
  // Each comparison adds 0 or 1. Records with the role Kept are left out except 11, which is
  // counted by its id.
  std::size_t in_play = 0;
  for (const auto& [key, r] : dic().norm_items)
    in_play += r.role != CardRecord::Role::Kept || r.card_id == 11;
  EXPECT_EQ(in_play, 164u) << "the cards that can be in play, the character card included";
  std::size_t stacked = 0;
  // A record without a start stack counts as zero here. The result has to match the thirteen
  // entries in the start stack test above, so a new stacked card changes both places.
  for (const auto& [key, r] : dic().norm_items)
    stacked += r.role == CardRecord::Role::Play && r.start_stack.value_or(0) != 0;
  EXPECT_EQ(stacked, 13u);
  EXPECT_EQ(dic().type_data.size(), 16u);
  EXPECT_EQ(dic().type_pool.size(), 11u);
}

TEST(ItemDicText, LocNumbersWritesTheMarksOfTheLocale) {
  // The locale is shared by the whole program, so it is saved here and put back at the end. The
  // EXPECT checks do not leave the function, so it is restored even when one of them fails.
  const std::string before = eng::locale();
  eng::LogCapture quiet;  // no translation tables in the test data folder is fine
  eng::set_locale("de");
  // Both marks change, and one's new form is the other's old one. Turning the point into a comma
  // first and then commas into spaces would give "+1 234 5%", so a mark already replaced must not
  // be replaced again.
  EXPECT_EQ(dic().loc_numbers("+1,234.5%"), "+1 234,5%");
  eng::set_locale("en");
  EXPECT_EQ(dic().loc_numbers("+1,234.5%"), "+1,234.5%");
  eng::set_locale(before);
}

TEST(ItemDicCheck, RealTablesAreClean) {
  eng::LogCapture log;
  // The problems are returned and logged, so the list and the warning count both have to be empty.
  // The capture is opened first so that it sees every warning of this call.
  EXPECT_EQ(dic().check_references(), std::vector<std::string>{});
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
}

TEST(ItemDicCheck, NamesWhatIsReferredToButNeverDefined) {
  // A separate catalogue, since the entries pushed next would make the check of the real tables
  // fail.
  ItemDic broken;
  broken.glitch_pool.push_back(4242);
  // 5 occurs in the list of 2018 but has no type row, so offering it is a dangling reference.
  broken.type_pool.push_back("5");
  broken.rare_pool.push_back("77");
  eng::LogCapture log;
  const auto problems = broken.check_references();
  // One problem for each of the three entries added, and no further ones. The log lines below must
  // name both the list and the entry, so that whoever reads them can find the row.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "glitch_pool names card 4242"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "type_pool names card type \"5\""));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "rare_pool names card 77"));
}

}  // namespace
}  // namespace qm

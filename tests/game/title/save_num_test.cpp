// The run set-up tables: characters, difficulties, starting decks and passives, the
// custom character, and the check that everything they name exists.

#include "game/title/save_num.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Marks every lookup, so a test sees which texts went through the translation table.
std::string marked(const std::string& s) {
  // The brackets change every string that passes through, so a table text without them proves it
  // skipped the lookup: "APE" comes out as "<APE>".
  return "<" + s + ">";
}

// Keys come back in insertion order, because ordered_json does not sort them. Tests can therefore
// pin the order of fields as well as their presence.
std::vector<std::string> keys_of(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  return keys;
}

TEST(SaveNumChoice, DefaultsAndReset) {
  // The reference is taken before reset() and read after it, so reset() has to refill this same
  // object. The instance is shared by the whole process, and the values set here must not outlive
  // the test.
  SaveNum& num = SaveNum::instance();
  num.save_number = 3;
  num.current_char = 7;
  num.tutorial_enabled = true;
  // An entry is put in first so that the empty deck expected below shows that reset() clears it.
  num.custom_deck["1"] = SaveNum::deck_entry(1104, 10);
  num.cus_stacking_balance = true;
  SaveNum::reset();
  EXPECT_EQ(num.save_number, 1);
  EXPECT_EQ(num.archive_id, 0);
  EXPECT_FALSE(num.tutorial_enabled);
  EXPECT_EQ(num.difficulty, 0);
  EXPECT_EQ(num.current_char, 1);
  EXPECT_TRUE(num.custom_deck.empty());
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(num.custom_passives, (Json{{"0", {{"id", 20019}, {"stack", 0}, {"alt_stack", 0}}}}));
  EXPECT_EQ(num.cus_early_week_debt_mult, 0);
  EXPECT_EQ(num.cus_week_debt_mult, 0);
  for (bool flag :
       {num.cus_all_pool, num.cus_short_sell, num.cus_can_skip_card_sel, num.cus_stacking_balance,
        num.cus_fluid_target_based_on_balance, num.cus_deduct_balance}) {
    EXPECT_FALSE(flag);
  }
}

// Names are looked up when the tables are filled, not when they are read. Loading a translation
// therefore shows only after the next reset().
TEST(SaveNumChoice, AResetNamesInTheTranslationThenInForce) {
  eng::load_translation_csv("APE,AFFE\nINTERN,PRAKTIKANT\n");
  SaveNum::reset();
  EXPECT_EQ(SaveNum::instance().prof_names.at(3).name, "AFFE");
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // this word; otherwise it is npos.
  EXPECT_EQ(SaveNum::instance().all_difficulties.at("0").name.rfind("PRAKTIKANT", 0), 0u);
  SaveNum::instance().prof_names.at(3).name = "changed by a run";
  SaveNum::reset();
  EXPECT_EQ(SaveNum::instance().prof_names.at(3).name, "AFFE");
  // The translation has to be dropped before the reset, since the reset reads whichever one is in
  // force. The pair also leaves the shared instance with its untranslated names for later tests.
  eng::reset_translation();
  SaveNum::reset();
  EXPECT_EQ(SaveNum::instance().prof_names.at(3).name, "APE");
  EXPECT_EQ(SaveNum::instance().all_difficulties.at("0").name.rfind("INTERN", 0), 0u);
}

TEST(SaveNumCharacters, TwelveRowsWithTheirTextsAndTypes) {
  // A table set built with its own lookup function stands apart from the shared instance, so the
  // result does not depend on test order.
  const SaveNum num(marked);
  ASSERT_EQ(num.char_info.size(), 12u);
  ASSERT_EQ(num.prof_names.size(), 12u);
  struct Row {
    int n;
    std::string info_name, colour, prof_name;
    std::vector<int> pool;
  };
  // Character 12 is left out because it has no starting pool to compare; it is checked after the
  // loop.
  const std::vector<Row> rows = {
      {1, "VANTREL", "ff6b70", "VANTREL", {0, 1, 4}},
      {2, "THE HAND", "d5b8e2", "THE HAND", {0, 1, 2}},
      {3, "THE APE", "ff9f5e", "APE", {0, 1, 8}},
      {4, "BLACK SWAN", "c6d8fc", "BLACK SWAN", {0, 1, 3}},
      {5, "BIG PHARMA", "ccffe0", "BIG PHARMA", {0, 1, 6}},
      {6, "FALLING KNIFE", "ff9a9a", "FALLING KNIFE", {0, 1, 12}},
      {7, "COMPUTER", "b326b4", "COMPUTER", {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13}},
      {8, "LORD OF FLIES", "c4d2f9", "LORD OF FLIES", {9}},
      {9, "PLUTOCRAT", "cec0e8", "PLUTOCRAT", {0, 1, 13}},
      {10, "THE CROWD", "a6e1e7", "THE CROWD", {0, 1, 11}},
      {11, "LIMITLESS", "ecba60", "LIMITLESS", {0, 1, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    // The two tables use different key types: char_info takes the number as text, prof_names takes
    // it as an integer.
    const auto& info = num.char_info.at(std::to_string(r.n));
    EXPECT_EQ(info.name, r.info_name) << "never translated";
    EXPECT_EQ(info.text_color, r.colour);
    const auto& prof = num.prof_names.at(r.n);
    EXPECT_EQ(prof.name, marked(r.prof_name));
    // The pool is optional, so its presence is asserted before it is dereferenced on the next
    // line.
    ASSERT_TRUE(prof.starting_pool.has_value());
    EXPECT_EQ(*prof.starting_pool, r.pool);
  }
  EXPECT_EQ(num.prof_names.at(5).lock_desc, marked("WIN WITH 10 OR MORE PILL SLOTS TO UNLOCK"));
  const auto& locked = num.prof_names.at(12);
  EXPECT_EQ(locked.name, marked("TBA"));
  EXPECT_EQ(locked.lock_desc, marked("MORE CHARACTERS ARE TO BE ADDED IN FUTURE UPDATES"));
  // A locked character has no pool at all, which is distinct from having an empty one.
  EXPECT_FALSE(locked.starting_pool.has_value());
  EXPECT_EQ(num.char_info.at("12").name, "LOCKED");
  EXPECT_EQ(num.char_info.at("12").text_color, "2bfd7d");
}

TEST(SaveNumDifficulties, NamesPerksAndLocks) {
  const SaveNum num(marked);
  struct Row {
    std::string key, name;
    std::vector<std::string> perks;
    bool locked;
  };
  // Shared by keys 5 and 7 to 10. It leaves out 30002, which keys 3 and 4 do have, so the perk
  // lists do not simply grow with difficulty. Key 6 adds 30007 to these four.
  const std::vector<std::string> top = {"30000", "30001", "30003", "30004"};
  const std::vector<Row> rows = {
      {"-1", marked("TRAINEE"), {}, false},
      {"0", marked("INTERN"), {"30006"}, false},
      {"1", marked("JUNIOR"), {"30000"}, true},
      {"2", marked("SENIOR"), {"30000", "30001"}, true},
      {"3", marked("DIRECTOR"), {"30000", "30001", "30002"}, true},
      {"4", marked("CHAIRMAN"), {"30000", "30001", "30002", "30003"}, true},
      {"5", marked("[shake]OLIGARCH"), top, true},
      {"6", marked("[shake]OLIGARCH") + "+", {"30000", "30001", "30003", "30004", "30007"}, true},
      {"7", marked("[shake]OLIGARCH") + "+2", top, true},
      {"8", marked("[shake]OLIGARCH") + "+3", top, true},
      {"9", marked("[shake]OLIGARCH") + "+4", top, true},
      {"10", marked("[shake]OLIGARCH") + "+5", top, true},
  };
  // With equal sizes and every expected key found by at(), the table can hold no extra difficulty.
  ASSERT_EQ(num.all_difficulties.size(), rows.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    const auto& d = num.all_difficulties.at(r.key);
    // Key 7 must read "<[shake]OLIGARCH>+2". Had the suffix been passed through the lookup too,
    // the closing bracket would come after "+2".
    EXPECT_EQ(d.name, r.name) << "the suffix follows the translated name";
    EXPECT_EQ(d.perks, r.perks);
    EXPECT_EQ(d.lock_status, r.locked);
    EXPECT_TRUE(d.cleared_chars.empty());
  }
}

TEST(SaveNumDecks, StartingDecksHoldTheBaseCardsAndTheCharacterCards) {
  const SaveNum num(marked);
  // Keys jump from 6 to 11, so a key is a fixed slot and not a running count. The character's own
  // cards follow at 17 and 18.
  const std::map<std::string, int> base = {{"1", 101},  {"2", 101},  {"3", 102},  {"4", 102},
                                           {"5", 103},  {"6", 103},  {"11", 201}, {"12", 201},
                                           {"13", 202}, {"14", 202}, {"15", 203}, {"16", 203}};
  struct Row {
    int n;  // 0 for the tutorial deck
    std::map<std::string, std::pair<int, double>> extra;
    std::size_t cards;
  };
  // The card count is the twelve base cards plus the extras, so character 1 has 12 + 2 = 14.
  // Character 8 is missing here because its deck does not contain the base cards.
  const std::vector<Row> rows = {
      {1, {{"17", {1101, 3}}, {"18", {2101, 3}}}, 14},
      {2, {{"17", {1131, 0}}, {"18", {2106, 0}}}, 14},
      {3, {{"17", {1112, 0}}}, 13},
      {4, {{"17", {1154, 0}}, {"18", {2153, 0}}}, 14},
      {5, {{"17", {1153, 0}}}, 13},
      {6, {{"17", {1156, 0}}}, 13},
      {7, {{"17", {1157, 0}}, {"18", {2155, 0}}}, 14},
      {9, {{"17", {1168, 0}}}, 13},
      {10, {{"17", {1169, 0}}}, 13},
      {11, {{"17", {1157, 0}}, {"18", {2155, 0}}}, 14},
      {0, {}, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    // deck(0) returns null, so the tutorial deck has to be read from its own member.
    const Json& deck = r.n == 0 ? num.deck_tuto : *num.deck(r.n);
    ASSERT_EQ(deck.size(), r.cards);
    for (const auto& [key, entry] : deck.items()) {
      SCOPED_TRACE(key);
      ASSERT_EQ(keys_of(entry), (std::vector<std::string>{"index", "stack", "tags", "level"}));
      EXPECT_EQ(entry["tags"], Json::object());
      EXPECT_EQ(entry["level"], 0);
      if (auto b = base.find(key); b != base.end()) {
        EXPECT_EQ(entry["index"], b->second);
        EXPECT_EQ(entry["stack"], 0);
      } else {
        // A key that is neither a base slot nor listed for this character makes at() throw, which
        // fails the test. Together with the size check this fixes the exact set of keys.
        const auto& want = r.extra.at(key);
        EXPECT_EQ(entry["index"], want.first);
        EXPECT_EQ(entry["stack"].get<double>(), want.second);
      }
    }
  }
  // Character 8 has no base cards: eight green and eight red placeholders.
  ASSERT_EQ(num.deck_8.size(), 16u);
  for (const auto& [key, entry] : num.deck_8.items()) {
    // Keys are text, so they are converted before comparing; as strings, "11" would sort before
    // "8".
    EXPECT_EQ(entry["index"], std::stoi(key) <= 8 ? 1167 : 2165) << key;
    EXPECT_EQ(entry["stack"], 0);
  }
  EXPECT_EQ(keys_of(num.deck_8).front(), "1");
  EXPECT_EQ(keys_of(num.deck_8).back(), "18");
  // Numbers without a deck give a null pointer, not an empty deck, so callers must check before
  // dereferencing.
  EXPECT_EQ(num.deck(0), nullptr);
  EXPECT_EQ(num.deck(12), nullptr);
  EXPECT_TRUE(num.custom_deck.empty());
}

TEST(SaveNumPassives, StartingPassivesInKeyOrder) {
  const SaveNum num(marked);
  // Order matters: character 2 lists 20003 before 20002, so the ids must not be sorted.
  const std::map<int, std::vector<int>> rows = {
      {1, {20100}},
      {2, {20003, 20002}},
      {3, {20004}},
      {4, {20008}},
      {5, {20006, 20007}},
      {6, {20009}},
      {7, {20010, 20011, 20012}},
      {8, {20014, 20015}},
      {9, {20016, 20017, 20020, 20021}},
      {10, {20018}},
      {11, {20019}},
  };
  for (const auto& [n, ids] : rows) {
    SCOPED_TRACE(n);
    const Json& list = *num.passives(n);
    ASSERT_EQ(list.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // Passive keys count up from "0", unlike deck keys, which start at "1".
      EXPECT_EQ(list[std::to_string(i)], (Json{{"id", ids[i]}, {"stack", 0}, {"alt_stack", 0}}));
    }
  }
  EXPECT_TRUE(num.passives_tuto.empty());
  EXPECT_EQ(num.custom_passives, *num.passives(11));
  EXPECT_EQ(num.passives(12), nullptr);
}

TEST(SaveNumTables, ARunWorksOnItsOwnCopy) {
  SaveNum num(marked);
  // Assigning to a Json value copies the whole tree, so edits to nested entries and the erase
  // below cannot reach the table. A reference here would alter it.
  Json deck = *num.deck(1);
  deck["17"]["stack"] = 0;
  deck["17"]["tags"]["101"] = 1;
  deck.erase("18");
  std::vector<int> pool = *num.prof_names.at(1).starting_pool;
  pool.push_back(9);
  EXPECT_EQ(num.deck_1["17"]["stack"], 3);
  EXPECT_TRUE(num.deck_1["17"]["tags"].empty());
  EXPECT_TRUE(num.deck_1.contains("18"));
  EXPECT_EQ(num.prof_names.at(1).starting_pool->size(), 3u);
}

TEST(SaveNumTables, EverythingTheTablesNameExists) {
  // Capture starts before the tables are built, so a warning logged during construction would
  // count as well.
  eng::LogCapture log;
  const SaveNum num(marked);
  // Comparing with an empty list instead of checking its size makes a failure print the problems
  // themselves.
  EXPECT_EQ(num.check_references(), std::vector<std::string>{});
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
  const ItemDic& dic = ItemDic::instance();
  for (int n = 1; n <= 11; ++n) {
    for (const auto& [key, entry] : num.deck(n)->items()) {
      const CardRecord* r = dic.find_item(entry["index"].get<int>());
      ASSERT_NE(r, nullptr) << n << " " << key;
      // A starting deck's card starts with its record's stack.
      EXPECT_EQ(entry["stack"].get<double>(), r->start_stack.value_or(0)) << n << " " << key;
    }
  }
}

TEST(SaveNumTables, ACardNoRecordDefinesIsReported) {
  SaveNum num(marked);
  num.deck_3["17"]["index"] = 4242;
  // Adds to a valid pool, so only the new type can be the cause of the second problem.
  num.prof_names.at(2).starting_pool->push_back(5);
  eng::LogCapture log;
  const auto problems = num.check_references();
  // One problem for each edit: the check carries on after the first one, and the untouched entries
  // add none.
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "deck_3 key \"17\" names card 4242"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "starting_pool of character 2 names card type 5"));
}

TEST(SaveNumTables, APassiveNoRowDefinesIsReported) {
  SaveNum num(marked);
  // This replaces the id of an existing entry, whereas the next line adds a second entry beside
  // the default "0".
  num.passives_7["1"]["id"] = 20999;
  num.custom_passives["1"] = SaveNum::passive_entry(2041);  // a number the perks skip
  // Perks are stored as text but are checked against the passives like the numeric ids above.
  num.all_difficulties.at("3").perks.push_back("30100");
  eng::LogCapture log;
  const auto problems = num.check_references();
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "passives_7 key \"1\" names passive 20999"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "custom_passives key \"1\" names passive 2041"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "difficulty 3 names passive 30100"));
}

}  // namespace
}  // namespace qm

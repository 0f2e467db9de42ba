// The run set-up tables: characters, difficulties, starting decks and passives.

#include "game/title/save_num_tables.h"

namespace qm {

// Built once, on the first call, and returned by const reference, so every caller reads the same
// rows. The last argument is the list of type numbers, and each number used here is also a key in
// type_table(). Character 1 lists 0, 1 and 4, which are THE BULL, THE BEAR and VANTREL there. The
// two name columns are not interchangeable: row 3 has "THE APE" in one and "APE" in the other.
const std::vector<CharacterRow>& character_table() {
  using P = std::vector<int>;
  // P spells out the vector type because the field also accepts std::nullopt. Row 12 uses that to
  // say it has no list at all, which is not the same as an empty list.
  static const std::vector<CharacterRow> rows = {
      {1, "VANTREL", "Graphics/UI/portraits/char_1.png", "ff6b70", "VANTREL", "NONE", P{0, 1, 4}},
      {2, "THE HAND", "Graphics/UI/portraits/char_2.png", "d5b8e2", "THE HAND",
       "GET THE STOCK PRICE TO $10 OR BELOW TO UNLOCK", P{0, 1, 2}},
      {3, "THE APE", "Graphics/UI/portraits/char_3.png", "ff9f5e", "APE",
       "WIN A GAME WITH 100 OR MORE CARDS IN THE DECK TO UNLOCK", P{0, 1, 8}},
      {4, "BLACK SWAN", "Graphics/UI/portraits/char_4.png", "c6d8fc", "BLACK SWAN",
       "SUCCESSFULLY PASS WEEK 3 TO UNLOCK", P{0, 1, 3}},
      {5, "BIG PHARMA", "Graphics/UI/portraits/char_5.png", "ccffe0", "BIG PHARMA",
       "WIN WITH 10 OR MORE PILL SLOTS TO UNLOCK", P{0, 1, 6}},
      {6, "FALLING KNIFE", "Graphics/UI/portraits/char_6.png", "ff9a9a", "FALLING KNIFE",
       "WIN WITH $1,000,000 OR MORE TO UNLOCK", P{0, 1, 12}},
      {7, "COMPUTER", "Graphics/UI/portraits/char_7.png", "b326b4", "COMPUTER",
       "BEAT THE HIGHEST DIFFICULTY TO UNLOCK", P{0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13}},
      {8, "LORD OF FLIES", "Graphics/UI/portraits/char_8.png", "c4d2f9", "LORD OF FLIES",
       "WIN WITH THREE OR MORE DIFFERENT CHARACTERS TO UNLOCK", P{9}},
      {9, "PLUTOCRAT", "Graphics/UI/portraits/char_9.png", "cec0e8", "PLUTOCRAT",
       "WIN THREE OR MORE GAMES TO UNLOCK", P{0, 1, 13}},
      {10, "THE CROWD", "Graphics/UI/portraits/char_10.png", "a6e1e7", "THE CROWD",
       "DISCARD 30 CARDS IN A SINGLE DAY TO UNLOCK", P{0, 1, 11}},
      {11, "LIMITLESS", "Graphics/UI/portraits/char_11.png", "ecba60", "LIMITLESS",
       "DISCOVER 100 OR MORE DIFFERENT CARDS TO UNLOCK", P{0, 1, 2}},
      {12, "LOCKED", "Graphics/UI/portraits/lock.png", "2bfd7d", "TBA",
       "MORE CHARACTERS ARE TO BE ADDED IN FUTURE UPDATES", std::nullopt},
  };
  return rows;
}

// Ids are strings and run from "-1" to "10" in order. The name does not identify a row, since "5"
// to "10" share one and differ in the suffix. Each row carries its full list and inherits nothing
// from the row before: "4" includes 30002, while "5" leaves it out and has 30004 instead.
const std::vector<DifficultyRow>& difficulty_table() {
  static const std::vector<DifficultyRow> rows = {
      {"-1", "TRAINEE", "", {}, false},
      {"0", "INTERN", "", {"30006"}, false},
      {"1", "JUNIOR", "", {"30000"}, true},
      {"2", "SENIOR", "", {"30000", "30001"}, true},
      {"3", "DIRECTOR", "", {"30000", "30001", "30002"}, true},
      {"4", "CHAIRMAN", "", {"30000", "30001", "30002", "30003"}, true},
      {"5", "[shake]OLIGARCH", "", {"30000", "30001", "30003", "30004"}, true},
      {"6", "[shake]OLIGARCH", "+", {"30000", "30001", "30003", "30004", "30007"}, true},
      {"7", "[shake]OLIGARCH", "+2", {"30000", "30001", "30003", "30004"}, true},
      {"8", "[shake]OLIGARCH", "+3", {"30000", "30001", "30003", "30004"}, true},
      {"9", "[shake]OLIGARCH", "+4", {"30000", "30001", "30003", "30004"}, true},
      {"10", "[shake]OLIGARCH", "+5", {"30000", "30001", "30003", "30004"}, true},
  };
  return rows;
}

// Pairs a deck key with a card id, two neighbouring keys to one id: "1" and "2" both give 101.
// Keys 7 to 10 are absent, so a lookup by key has to allow for no match.
const std::vector<std::pair<std::string, int>>& base_card_table() {
  static const std::vector<std::pair<std::string, int>> rows = {
      {"1", 101},  {"2", 101},  {"3", 102},  {"4", 102},  {"5", 103},  {"6", 103},
      {"11", 201}, {"12", 201}, {"13", 202}, {"14", 202}, {"15", 203}, {"16", 203},
  };
  return rows;
}

// Rows flagged true list at most two entries, under keys "17" and "18", which base_card_table()
// does not use, so the two tables never clash on a key. deck_8 is the one row flagged false, and
// its sixteen entries include all twelve base keys. deck_tuto is flagged true with an empty list,
// so a reader must accept a deck that adds nothing.
const std::vector<StartingDeckRow>& starting_deck_table() {
  static const std::vector<StartingDeckRow> rows = {
      {"deck_1", true, {{"17", 1101, 3}, {"18", 2101, 3}}},
      {"deck_2", true, {{"17", 1131, 0}, {"18", 2106, 0}}},
      {"deck_3", true, {{"17", 1112, 0}}},
      {"deck_4", true, {{"17", 1154, 0}, {"18", 2153, 0}}},
      {"deck_5", true, {{"17", 1153, 0}}},
      {"deck_6", true, {{"17", 1156, 0}}},
      {"deck_7", true, {{"17", 1157, 0}, {"18", 2155, 0}}},
      {"deck_8",
       false,
       {{"1", 1167, 0},
        {"2", 1167, 0},
        {"3", 1167, 0},
        {"4", 1167, 0},
        {"5", 1167, 0},
        {"6", 1167, 0},
        {"7", 1167, 0},
        {"8", 1167, 0},
        {"11", 2165, 0},
        {"12", 2165, 0},
        {"13", 2165, 0},
        {"14", 2165, 0},
        {"15", 2165, 0},
        {"16", 2165, 0},
        {"17", 2165, 0},
        {"18", 2165, 0}}},
      {"deck_9", true, {{"17", 1168, 0}}},
      {"deck_10", true, {{"17", 1169, 0}}},
      {"deck_11", true, {{"17", 1157, 0}, {"18", 2155, 0}}},
      {"deck_tuto", true, {}},
  };
  return rows;
}

// Rows are found by name, and the number of ids varies from none in passives_tuto to four in
// passives_9. The numbered names stop at 11, as the deck names do, so character 12 has no row in
// either table.
const std::vector<StartingPassivesRow>& starting_passives_table() {
  static const std::vector<StartingPassivesRow> rows = {
      {"passives_1", {20100}},
      {"passives_2", {20003, 20002}},
      {"passives_3", {20004}},
      {"passives_4", {20008}},
      {"passives_5", {20006, 20007}},
      {"passives_6", {20009}},
      {"passives_7", {20010, 20011, 20012}},
      {"passives_8", {20014, 20015}},
      {"passives_9", {20016, 20017, 20020, 20021}},
      {"passives_10", {20018}},
      {"passives_11", {20019}},
      {"custom_passives", {20019}},
      {"passives_tuto", {}},
  };
  return rows;
}

}  // namespace qm

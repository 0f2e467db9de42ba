#pragma once
// The constant tables from which new runs are built, transcribed once in data/ and
// read only by SaveNum when it builds itself.

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qm {

struct CharacterRow {
  int number = 0;
  // char_info
  std::string info_name;
  std::string ui_img;
  std::string text_color;
  // prof_names
  std::string prof_name;
  std::string lock_desc;
  std::optional<std::vector<int>> starting_pool;
};

struct DifficultyRow {
  std::string key;
  std::string name;    // the translation key
  std::string suffix;  // appended after the lookup ("+", "+2", ...)
  std::vector<std::string> perks;
  bool lock_status = true;
};

// A starting deck: the twelve base cards or not, then entries (key, card id, stack).
struct StartingDeckRow {
  std::string member;
  bool base_cards = true;
  std::vector<std::tuple<std::string, int, int>> entries;
};

struct StartingPassivesRow {
  std::string member;
  std::vector<int> ids;
};

const std::vector<CharacterRow>& character_table();
const std::vector<DifficultyRow>& difficulty_table();
const std::vector<StartingDeckRow>& starting_deck_table();
// The base cards every ordinary starting deck holds: (key, card id).
const std::vector<std::pair<std::string, int>>& base_card_table();
const std::vector<StartingPassivesRow>& starting_passives_table();

}  // namespace qm

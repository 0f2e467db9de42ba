#pragma once
// SaveNum holds the choice for the next run (slot, character, difficulty, tutorial,
// archived run to view) and the tables a new run is built from: characters, the
// difficulties with their perks, each character's starting deck and passives, the
// tutorial deck, and the custom character's deck, passives and options. It reads and
// writes no file; the title screen copies the meta file's locks and wins into it.
// Decks and passive lists are dictionaries, as the run keeps them, so a reader takes
// a deep copy by plain assignment and nothing a run does reaches these tables.

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SaveNum {
 public:
  struct CharInfo {
    std::string name;
    std::string ui_img;
    std::string text_color;
  };
  struct ProfName {
    std::string name;
    std::string lock_desc;
    std::optional<std::vector<int>> starting_pool;  // row 12 has none
  };
  struct Difficulty {
    std::string name;
    std::vector<std::string> perks;
    std::vector<int> cleared_chars;
    bool lock_status = true;
  };
  using TextLookup = std::function<std::string(const std::string&)>;

  // The program's single instance; reset() puts back the program-start state, with the
  // names in the translation now in force.
  static SaveNum& instance();
  static void reset();

  // Builds every table; names pass through `lookup` once (the translation table by
  // default). Logs anything the tables name that the catalogue does not define.
  explicit SaveNum(const TextLookup& lookup = {});

  // deck_<n> / passives_<n> by the character number (n 1 to 11); nullptr otherwise.
  const nlohmann::ordered_json* deck(int character) const;
  const nlohmann::ordered_json* passives(int character) const;

  // One line per card id, card type or passive id the tables name but nobody defines
  // (also logged).
  std::vector<std::string> check_references() const;

  // The perks a run of `character` at `difficulty` gets from the difficulty, in table
  // order; character 9 goes without VICTORY DAY (30000), as its own perk gives it one.
  // Empty for a difficulty the table lacks.
  static constexpr int NO_VICTORY_DAY_PERK_CHAR = 9;
  static constexpr const char* VICTORY_DAY_PERK = "30000";
  std::vector<std::string> difficulty_perks(int character, int difficulty) const;

  // One deck entry as the run keeps it.
  static nlohmann::ordered_json deck_entry(int card_id, int stack = 0);
  // One passive entry as the run keeps it.
  static nlohmann::ordered_json passive_entry(int passive_id);

  // The choice for the next run
  int save_number = 1;
  std::int64_t archive_id = 0;  // a 14-digit archive folder name, so 64 bits
  bool tutorial_enabled = false;
  int difficulty = 0;
  int current_char = 1;

  // Characters and difficulties
  std::map<std::string, CharInfo, std::less<>> char_info;
  std::map<int, ProfName> prof_names;
  std::map<std::string, Difficulty, std::less<>> all_difficulties;

  // Starting decks and passives
  nlohmann::ordered_json deck_1, deck_2, deck_3, deck_4, deck_5, deck_6, deck_7, deck_8, deck_9,
      deck_10, deck_11, deck_tuto;
  nlohmann::ordered_json passives_1, passives_2, passives_3, passives_4, passives_5, passives_6,
      passives_7, passives_8, passives_9, passives_10, passives_11, passives_tuto;

  // The custom character (11), edited on the title screen
  nlohmann::ordered_json custom_deck = nlohmann::ordered_json::object();
  nlohmann::ordered_json custom_passives = nlohmann::ordered_json::object();
  double cus_early_week_debt_mult = 0;
  double cus_week_debt_mult = 0;
  bool cus_all_pool = false;
  bool cus_short_sell = false;
  bool cus_can_skip_card_sel = false;
  bool cus_stacking_balance = false;
  bool cus_fluid_target_based_on_balance = false;
  bool cus_deduct_balance = false;

 private:
  nlohmann::ordered_json* member(std::string_view name);
};

}  // namespace qm

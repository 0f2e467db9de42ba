/*
 * Fills the tables a new run is set up from out of constant rows, and hands decks and passives out
 * by character number. The constructor walks the row tables, turns member names into fields
 * through member(), and ends with check_references(), which compares the filled fields with the
 * card and passive catalogues. One built copy is cached for the translation in force; instance()
 * starts as a copy of it, and reset() copies it again over the same object. References to the
 * instance therefore stay valid across a reset while the contents behind them change.
 */
#include "game/title/save_num.h"

#include <optional>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"
#include "game/passives/passive_dic.h"
#include "game/title/save_num_tables.h"

namespace qm {

namespace {

// The tables as the translation in force makes them: they draw nothing at random and
// read no file, so they change only with the translation, and a reset copies them
// instead of building them again for every run.
const SaveNum& program_start_tables() {
  // Names are looked up once, while the tables are built, so a change of translation generation
  // forces a new build. It reuses this storage: a reference returned earlier then shows the new
  // tables.
  static std::optional<SaveNum> made;
  static std::uint64_t made_in = 0;
  const std::uint64_t now = eng::translation_generation();
  if (!made || made_in != now) {
    made.reset();
    made.emplace();
    // Recorded after the build, so a constructor that throws leaves the cache empty and the next
    // call tries again.
    made_in = now;
  }
  return *made;
}

// Tells reset() whether its own call to instance() created the object.
bool instance_made_now = false;

}  // namespace

SaveNum& SaveNum::instance() {
  static SaveNum num = [] {
    instance_made_now = true;
    return SaveNum(program_start_tables());
  }();
  return num;
}

void SaveNum::reset() {
  // Must come before the call to instance(): a true left over from an earlier creation would make
  // this reset skip the copy and keep the old choice and edits.
  instance_made_now = false;
  SaveNum& num = instance();
  // The first reset of the program finds the instance just made from them.
  if (!instance_made_now) num = program_start_tables();
}

SaveNum::SaveNum(const TextLookup& lookup) {
  // An empty lookup falls back to eng::tr; a caller can pass its own function to build the tables
  // with other names.
  auto look = [&lookup](const std::string& text) { return lookup ? lookup(text) : eng::tr(text); };

  // The number becomes a text key in char_info but an integer key in prof_names: character 3 is
  // "3" in the first and 3 in the second.
  for (const CharacterRow& row : character_table()) {
    char_info[std::to_string(row.number)] = {row.info_name, row.ui_img, row.text_color};
    prof_names[row.number] = {look(row.prof_name), look(row.lock_desc), row.starting_pool};
  }
  for (const DifficultyRow& row : difficulty_table()) {
    // The suffix is joined after the lookup, so it is not part of the translation key. No
    // character has cleared a difficulty at this point.
    all_difficulties[row.key] = {look(row.name) + row.suffix, row.perks, {}, row.lock_status};
  }
  for (const StartingDeckRow& row : starting_deck_table()) {
    nlohmann::ordered_json* deck = member(row.member);
    // A row whose name has no field costs only that row; the others are still built.
    if (!deck) {
      eng::log_warn("run set-up tables: no member " + row.member + " for a starting deck");
      continue;
    }
    *deck = nlohmann::ordered_json::object();
    if (row.base_cards) {
      for (const auto& [key, id] : base_card_table()) {
        (*deck)[key] = deck_entry(id);
      }
    }
    // These come after the base cards, so an entry that reuses a base key replaces that card.
    for (const auto& [key, id, stack] : row.entries) {
      (*deck)[key] = deck_entry(id, stack);
    }
  }
  for (const StartingPassivesRow& row : starting_passives_table()) {
    nlohmann::ordered_json* list = member(row.member);
    if (!list) {
      eng::log_warn("run set-up tables: no member " + row.member + " for starting passives");
      continue;
    }
    *list = nlohmann::ordered_json::object();
    // The list is a dictionary keyed by position: ids 5 and 8 become "0" with id 5 and "1" with id
    // 8.
    for (std::size_t i = 0; i < row.ids.size(); ++i) {
      (*list)[std::to_string(i)] = passive_entry(row.ids[i]);
    }
  }
  // Comes last because it reads the decks and lists filled above. The returned lines are dropped
  // here, and construction succeeds whatever is found.
  check_references();
}

std::vector<std::string> SaveNum::difficulty_perks(int character, int difficulty) const {
  std::vector<std::string> perks;
  const auto row = all_difficulties.find(std::to_string(difficulty));
  if (row == all_difficulties.end()) return perks;
  // For character 9, a row holding 30000 and two other perks yields the two others; any other
  // character gets all three.
  for (const std::string& perk : row->second.perks)
    if (!(perk == VICTORY_DAY_PERK && character == NO_VICTORY_DAY_PERK_CHAR)) perks.push_back(perk);
  return perks;
}

nlohmann::ordered_json SaveNum::deck_entry(int card_id, int stack) {
  nlohmann::ordered_json e = nlohmann::ordered_json::object();
  e["index"] = card_id;
  e["stack"] = stack;
  e["tags"] = nlohmann::ordered_json::object();
  e["level"] = 0;
  return e;
}

nlohmann::ordered_json SaveNum::passive_entry(int passive_id) {
  nlohmann::ordered_json e = nlohmann::ordered_json::object();
  e["id"] = passive_id;
  e["stack"] = 0;
  e["alt_stack"] = 0;
  return e;
}

// The pointer leads into this object, not to a copy. The cast is needed because member() is not
// const, though the lookup itself changes nothing.
const nlohmann::ordered_json* SaveNum::deck(int character) const {
  if (character < 1 || character > 11) {
    return nullptr;
  }
  return const_cast<SaveNum*>(this)->member("deck_" + std::to_string(character));
}

const nlohmann::ordered_json* SaveNum::passives(int character) const {
  if (character < 1 || character > 11) {
    return nullptr;
  }
  return const_cast<SaveNum*>(this)->member("passives_" + std::to_string(character));
}

// Maps a table row's member name to the field of this object. The list is rebuilt on each call
// because it holds this object's own addresses: the cached tables and the instance are separate
// objects, and a shared list would point into one of them.
nlohmann::ordered_json* SaveNum::member(std::string_view name) {
  const std::pair<std::string_view, nlohmann::ordered_json*> members[] = {
      {"deck_1", &deck_1},
      {"deck_2", &deck_2},
      {"deck_3", &deck_3},
      {"deck_4", &deck_4},
      {"deck_5", &deck_5},
      {"deck_6", &deck_6},
      {"deck_7", &deck_7},
      {"deck_8", &deck_8},
      {"deck_9", &deck_9},
      {"deck_10", &deck_10},
      {"deck_11", &deck_11},
      {"deck_tuto", &deck_tuto},
      {"passives_1", &passives_1},
      {"passives_2", &passives_2},
      {"passives_3", &passives_3},
      {"passives_4", &passives_4},
      {"passives_5", &passives_5},
      {"passives_6", &passives_6},
      {"passives_7", &passives_7},
      {"passives_8", &passives_8},
      {"passives_9", &passives_9},
      {"passives_10", &passives_10},
      {"passives_11", &passives_11},
      {"passives_tuto", &passives_tuto},
      {"custom_passives", &custom_passives},
  };
  for (const auto& [n, m] : members) {
    if (n == name) {
      return m;
    }
  }
  return nullptr;
}

// Collects every problem instead of stopping at the first, then logs them together. It looks at
// the members the rows name as they are now, so edits made after construction are checked too.
std::vector<std::string> SaveNum::check_references() const {
  const ItemDic& dic = ItemDic::instance();
  std::vector<std::string> problems;
  for (const StartingDeckRow& row : starting_deck_table()) {
    const nlohmann::ordered_json* deck = const_cast<SaveNum*>(this)->member(row.member);
    if (!deck) {
      problems.push_back("starting deck " + row.member + " has no member");
      continue;
    }
    for (const auto& [key, entry] : deck->items()) {
      // An entry without an index is looked up as card -1, so it is reported under that number if
      // the catalogue has no such card.
      const int id = entry.value("index", -1);
      if (!dic.find_item(id)) {
        problems.push_back(row.member + " key \"" + key + "\" names card " + std::to_string(id) +
                           ", which has no record");
      }
    }
  }
  for (const auto& [number, prof] : prof_names) {
    // A character without a pool is allowed and is not a problem.
    if (!prof.starting_pool) {
      continue;
    }
    for (int type : *prof.starting_pool) {
      if (!dic.find_type(std::to_string(type))) {
        problems.push_back("starting_pool of character " + std::to_string(number) +
                           " names card type " + std::to_string(type) + ", which has no row");
      }
    }
  }
  const PassiveDic& passives = PassiveDic::instance();
  for (const StartingPassivesRow& row : starting_passives_table()) {
    const nlohmann::ordered_json* list = const_cast<SaveNum*>(this)->member(row.member);
    if (!list) {
      problems.push_back("starting passives " + row.member + " have no member");
      continue;
    }
    for (const auto& [key, entry] : list->items()) {
      const int id = entry.value("id", -1);
      if (!passives.find_item(id)) {
        problems.push_back(row.member + " key \"" + key + "\" names passive " + std::to_string(id) +
                           ", which has no row");
      }
    }
  }
  for (const auto& [key, difficulty] : all_difficulties) {
    for (const std::string& perk : difficulty.perks) {
      // Perks are kept as text, so they are looked up as text rather than converted to a number.
      if (!passives.find_item(std::string_view(perk))) {
        problems.push_back("difficulty " + key + " names passive " + perk + ", which has no row");
      }
    }
  }
  for (const std::string& line : problems) {
    eng::log_warn("run set-up tables: " + line);
  }
  return problems;
}

}  // namespace qm

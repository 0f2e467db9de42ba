// The ids a saved run names, against the catalogues. An unknown id (an edited or
// damaged file, or one of a newer game) stays in the record untouched so that the next
// save writes it back; in play the catalogue answers it with its fallback row.
#include <charconv>
#include <set>
#include <string>
#include <utility>

#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/upgrade_dic.h"
#include "game/passives/passive_dic.h"
#include "game/pills/pill_dic.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Int = SaveLoader::Int;
using Lookup = std::function<bool(Int)>;

// Gathers the unknown ids of one check. one() does the lookup and the report; list() and deck()
// only find the ids and pass them on, while text() reports for itself whatever is not a number.
class IdCheck {
 public:
  // Held by reference and filled as the checks run, so the list must outlive this object.
  explicit IdCheck(std::vector<SaveLoader::UnknownId>& found) : found_(found) {}

  // `skip` is the value that stands for "none" under this key.
  void one(const Lookup& known, const std::string& key, Int id,
           std::optional<Int> skip = std::nullopt) {
    // An unset lookup ends the check without a report. An empty skip equals no id, so without one
    // a 0 is looked up like the rest.
    if (!known || id == skip || known(id)) return;
    // One report per key and id: card 999 three times in full_deck gives one entry, and once more
    // in current_hand gives a second under that key.
    if (!seen_.insert({key, id}).second) return;
    eng::log_warn("Saved run: " + key + " names " + std::to_string(id) +
                  ", which the game does not know; kept as saved");
    found_.push_back({key, std::to_string(id)});
  }
  void list(const Lookup& known, const std::string& key, const SaveLoader::IntList& ids,
            std::optional<Int> skip = std::nullopt) {
    for (Int id : ids) one(known, key, id, skip);
  }
  void text(const Lookup& known, const std::string& key, const std::string& id) {
    if (id.empty()) return;
    Int number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole text must be a number. "12" is looked up as 12; "12a" stops early, "abc" has no
    // digits and a number too large for Int gives an error, so these three are reported as text.
    if (error == std::errc() && end == id.data() + id.size()) {
      one(known, key, number);
    } else if (seen_.insert({key + ":" + id, 0}).second) {
      eng::log_warn("Saved run: " + key + " names \"" + id +
                    "\", which the game does not know; kept as saved");
      found_.push_back({key, id});
    }
  }
  void deck(const Lookup& known, const std::string& key, const SaveLoader::Json& deck) {
    for (const auto& [deck_key, entry] : deck.items()) {
      // The order matters: operator[] on a const value needs the key to exist, and get throws on a
      // value of the wrong type. An entry that fails a test is passed over without a report.
      if (entry.is_object() && entry.contains("index") && entry["index"].is_number_integer()) {
        one(known, key, entry["index"].get<Int>());
      }
    }
  }

 private:
  std::vector<SaveLoader::UnknownId>& found_;
  // For text that is no number the first half holds the text too, with 0 as the id:
  // "type_pool:abc" with 0 stays apart from "type_pool" with 0.
  std::set<std::pair<std::string, Int>> seen_;
};

}  // namespace

// Each lambda fetches its catalogue when called, so building the lookups does not touch any of
// them.
SaveLoader::IdLookups SaveLoader::IdLookups::game() {
  IdLookups lookups;
  lookups.card = [](Int id) {
    return ItemDic::instance().find_item(static_cast<int>(id)) != nullptr;
  };
  // The catalogue finds types by text, so 3 is looked up as "3".
  lookups.card_type = [](Int id) {
    return ItemDic::instance().find_type(std::to_string(id)) != nullptr;
  };
  lookups.passive = [](Int id) {
    return PassiveDic::instance().find_item(static_cast<int>(id)) != nullptr;
  };
  lookups.pill = [](Int id) { return PillsDic::instance().has_pill(static_cast<int>(id)); };
  lookups.upgrade = [](Int id) {
    return UpgradeDic::instance().find_up(static_cast<int>(id)) != nullptr;
  };
  lookups.character = [](Int id) {
    return SaveNum::instance().char_info.count(std::to_string(id)) > 0;
  };
  return lookups;
}

// Only reads the record. The lookups come from the caller, so ids can be checked against something
// other than the game's catalogues.
std::vector<SaveLoader::UnknownId> SaveLoader::check_ids(const IdLookups& ids) const {
  std::vector<UnknownId> found;
  IdCheck check(found);
  check.one(ids.character, "portrait_id", portrait_id);

  check.one(ids.card, "character_skill_id", character_skill_id);
  check.list(ids.card, "all_skill_indexes", all_skill_indexes);
  check.list(ids.card, "prev_played_cards", prev_played_cards);
  // All buttons share one key, so an unknown card on two of them is reported once.
  for (const CardButtonEntry& button : active_skills_data) {
    check.one(ids.card, "active_skills_data/myindex", button.myindex);
  }
  check.deck(ids.card, "full_deck", full_deck);
  check.deck(ids.card, "current_remaining_deck", current_remaining_deck);
  check.deck(ids.card, "current_trash_deck", current_trash_deck);
  check.deck(ids.card, "current_hand", current_hand);

  check.list(ids.card_type, "id_pool", id_pool);
  for (const std::string& type : type_pool) check.text(ids.card_type, "type_pool", type);

  check.list(ids.passive, "all_passive_indexes", all_passive_indexes);
  check.list(ids.passive, "all_perk_indexes", all_perk_indexes);
  // The placeholder is passed as the skip value, or each run that holds it would be reported.
  check.list(ids.passive, "prev_event_index", prev_event_index, EVENT_PLACEHOLDER);
  check.list(ids.pill, "all_pill_indexes", all_pill_indexes);

  // The open shop's offers; 0 is "none", except for pills: pill 0 is a real one.
  const std::pair<const char*, Int> cards[] = {
      {"shopindex1", shop.shopindex1},
      {"shopindex2", shop.shopindex2},
      {"shopindex3", shop.shopindex3},
      {"shopindex4", shop.shopindex4},
      {"shopindex5", shop.shopindex5},
      {"shopindex6", shop.shopindex6},
      {"select_upgrade_myindex", shop.select_upgrade_myindex},
  };
  for (const auto& [key, id] : cards) check.one(ids.card, key, id, 0);
  for (const auto& [key, id] : {std::pair<const char*, Int>{"shopindexp1", shop.shopindexp1},
                                {"shopindexp2", shop.shopindexp2},
                                {"shopindexp3", shop.shopindexp3},
                                {"shopindexevent", shop.shopindexevent}}) {
    check.one(ids.passive, key, id, 0);
  }
  check.one(ids.pill, "shoppillindex1", shop.shoppillindex1);
  check.one(ids.pill, "shoppillindex2", shop.shoppillindex2);
  for (const auto& [key, id] : {std::pair<const char*, Int>{"shopindup1", shop.shopindup1},
                                {"shopindup2", shop.shopindup2},
                                {"shopindup3", shop.shopindup3}}) {
    check.one(ids.upgrade, key, id, 0);
  }
  // An empty text is no offer, and text() returns before any lookup.
  check.text(ids.card_type, "pool_index1", shop.pool_index1);
  check.text(ids.card_type, "pool_index2", shop.pool_index2);
  return found;
}

}  // namespace qm

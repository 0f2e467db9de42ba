/*
 * Edits the JSON objects that hold a custom run's starting cards and perks. An addition first
 * passes its guards, then needs a catalogue record, and only then gets a key and an entry, so a
 * refused id leaves the list untouched.
 */
#include "game/title/custom_lists.h"

#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"
#include "game/passives/passive_dic.h"
#include "game/title/save_num.h"

namespace qm {

std::string CustomLists::first_free_key(const Json& list) {
  if (!list.is_object()) return "0";
  // Ends at k = list size at the latest, since n keys cannot cover n + 1 candidates; with keys "0"
  // and "2" it answers "1".
  for (std::size_t k = 0;; ++k) {
    const std::string key = std::to_string(k);
    if (!list.contains(key)) return key;
  }
}

std::string CustomLists::add_card(Json& deck, int card_id) {
  if (card_id == LOCKED_ID || !deck.is_object()) return "";
  const CardRecord* record = ItemDic::instance().find_item(card_id);
  if (!record) {
    eng::log_warn("No card " + std::to_string(card_id) + " to add to the custom deck");
    return "";
  }
  const std::string key = first_free_key(deck);
  deck[key] = SaveNum::deck_entry(card_id, record->start_stack.value_or(0));
  return key;
}

std::string CustomLists::add_perk(Json& perks, int perk_id) {
  if (perk_id == LOCKED_ID || !is_editable_perk(perk_id) || !perks.is_object()) return "";
  const PassiveRecord* record = PassiveDic::instance().find_item(perk_id);
  if (!record) {
    eng::log_warn("No perk " + std::to_string(perk_id) + " to add to the custom perks");
    return "";
  }
  const std::string key = first_free_key(perks);
  Json entry = Json::object();
  entry["id"] = perk_id;
  entry["stack"] = record->start_stack.value_or(0.0);
  entry["alt_stack"] = 0;
  perks[key] = std::move(entry);
  return key;
}

bool CustomLists::is_editable_perk(int perk_id) {
  return perk_id < FIRST_FIXED_PERK;
}

// The entry's id is not looked at here, so a caller that must keep fixed perks asks
// is_editable_perk first.
bool CustomLists::remove(Json& list, const std::string& key) {
  return list.is_object() && list.erase(key) > 0;
}

}  // namespace qm

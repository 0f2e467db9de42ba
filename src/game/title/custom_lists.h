#pragma once
// The custom character's starting lists as the title screen edits them: a deck entry
// or a perk entry added under the first free key ("0", "1", ...), so a removed entry's
// key is taken again by the next addition while the other entries keep theirs. The
// lists have no size limit and may hold the same card or perk any number of times.
// Only shop and cursed perks (ids below 10000) may be added or removed: events,
// character perks and difficulty perks stay as they are.

#include <nlohmann/json.hpp>
#include <string>

namespace qm {

class CustomLists {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int LOCKED_ID = 999;
  static constexpr int FIRST_FIXED_PERK = 10000;

  CustomLists() = delete;

  // The smallest whole number k from 0 up that `list` has no key for, as text; never
  // more than the list's size.
  static std::string first_free_key(const Json& list);

  // Adds the card with its catalogue's starting stack; answers the key, or "" when
  // nothing was added (the locked placeholder, an id without a record, no list).
  static std::string add_card(Json& deck, int card_id);
  // Adds the perk with its catalogue's starting stack; "" when nothing was added.
  static std::string add_perk(Json& perks, int perk_id);
  // Whether a perk of this id may be added to or removed from the custom perks.
  static bool is_editable_perk(int perk_id);
  // Removes the entry under `key`; whether there was one.
  static bool remove(Json& list, const std::string& key);
};

}  // namespace qm

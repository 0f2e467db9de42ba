#pragma once
// One row of the card table: the static data of a card, as every screen reads it.
// Most records have the full shape; a few old ones lack keys or hold a bare number
// where the others hold a type list, so the shape of `id`, `brand` and
// `start_stack` is kept explicitly and `to_json` writes exactly the keys a record has.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CardRecord {
  // How a list-valued key is present in a record.
  enum class Shape { List, Bare, Missing };
  // What a record is for, which decides the effect functions it must have: a card that
  // plays needs its price move, its after-play step and its text; a card only ever
  // shown (the collection's LOCKED, the starting-deck placeholders) needs its text; the
  // records no run reaches (old series, reference records, command cards) need none.
  enum class Role { Play, Shown, Kept };

  // Type tests: membership in the type list; a bare number or a missing list is no type.
  bool has_type(long long type) const;
  // The types a card instance takes: the list, or none for a bare number (ADAPTIVE's 20)
  // or a missing list, so the combo rule never sees a type the record does not have.
  std::vector<long long> types() const;

  // The dictionary form, keys in the order every record lists them.
  nlohmann::ordered_json to_json() const;

  int card_id = 0;         // the record's key in the table, not one of its fields
  Role role = Role::Play;  // not one of its fields either
  std::string name;
  std::string thumbnail;
  std::string desc = "DRAMATICALLY CHANGE STOCK PRICE";
  int price = 1;
  int sellprice = 100;
  double cooldown_s = 0;
  bool is_trigger = false;
  int trigger_dur = 0;
  bool char_skill = false;
  int cost = 1;
  int cost_dir = 9;
  int modify = 0;
  Shape id_shape = Shape::List;
  std::vector<long long> id;  // Bare: one element, the bare number
  Shape brand_shape = Shape::List;
  std::vector<std::string> brand;  // Bare: one element, the bare text
  std::optional<int> start_stack = 0;
};

}  // namespace qm

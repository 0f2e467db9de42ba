/*
 * Builds a row's JSON object in a fixed key order: six plain fields are written every time, the
 * three optional ones only when they hold a value.
 */
#include "game/passives/passive_record.h"

namespace qm {

nlohmann::ordered_json PassiveRecord::to_json() const {
  nlohmann::ordered_json row = nlohmann::ordered_json::object();
  row["name"] = name;
  row["thumbnail"] = thumbnail;
  row["desc"] = desc;
  row["price"] = price;
  row["sellprice"] = sellprice;
  row["char_skill"] = char_skill;
  if (start_stack) {
    row["start_stack"] = *start_stack;
  }
  if (spawn_week) {
    row["spawn_week"] = *spawn_week;
  }
  if (TYPE) {
    row["TYPE"] = *TYPE;
  }
  return row;
}

}  // namespace qm

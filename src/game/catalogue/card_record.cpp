/*
 * Answers type questions about a card record and writes it as JSON, letting the stored shape of a
 * key decide how it is treated.
 */
#include "game/catalogue/card_record.h"

#include <algorithm>

namespace qm {

bool CardRecord::has_type(long long type) const {
  return id_shape == Shape::List && std::find(id.begin(), id.end(), type) != id.end();
}

std::vector<long long> CardRecord::types() const {
  return id_shape == Shape::List ? id : std::vector<long long>{};
}

nlohmann::ordered_json CardRecord::to_json() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["name"] = name;
  j["thumbnail"] = thumbnail;
  j["desc"] = desc;
  j["price"] = price;
  j["sellprice"] = sellprice;
  j["cooldown_s"] = cooldown_s;
  j["is_trigger"] = is_trigger;
  j["trigger_dur"] = trigger_dur;
  j["char_skill"] = char_skill;
  j["cost"] = cost;
  j["cost_dir"] = cost_dir;
  j["modify"] = modify;
  // A bare value is written as itself, so 20 comes out as 20 and not [20]; a missing one writes no
  // key.
  if (id_shape == Shape::List) {
    j["id"] = id;
  } else if (id_shape == Shape::Bare && !id.empty()) {
    j["id"] = id.front();
  }
  if (brand_shape == Shape::List) {
    j["brand"] = brand;
  } else if (brand_shape == Shape::Bare && !brand.empty()) {
    j["brand"] = brand.front();
  }
  // Tests presence, not value, so a start_stack of 0 is still written.
  if (start_stack) {
    j["start_stack"] = *start_stack;
  }
  return j;
}

}  // namespace qm

#pragma once
// The part of a card instance in the hand or queue (`MySkillButton`) that the
// catalogue's shared card rules read and write: the card id, its type list, its colour
// and picture, its stack and tags, and the marks that switch it off or lock it. The
// turn engine's `MySkillButton` derives from it and keeps these as its own fields; the
// setters that write a card's deck entry back or emit the run screen's signals live
// there, so the rules here only read those fields and write `mycolor` and `thumbnail`.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

struct CardInstance {
  // An emptied instance (a card that has left the hand) holds no card id.
  static constexpr int NO_CARD = -1;

  // Queries
  bool has_card() const { return myindex != NO_CARD; }
  // Membership in the instance's type list, which every type rule tests.
  bool has_type(long long type) const { return std::find(id.begin(), id.end(), type) != id.end(); }

  int myindex = NO_CARD;      // the card id
  std::vector<long long> id;  // the card's types, copied from its record at set-up
  std::string mycolor;        // "GREEN", "RED" or "BLACK"
  std::string thumbnail;      // the picture on the card, a resource path
  double stack = 0;
  nlohmann::ordered_json tags = nlohmann::ordered_json::object();
  bool remove_queued = false;    // deleted for the rest of the day
  bool deactivate = false;       // switched off by another card
  bool long_deactivate = false;  // switched off by a weekly event
  bool is_locked = false;
};

}  // namespace qm

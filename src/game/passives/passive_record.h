#pragma once
// One row of the passive table: the fixed data of a shop perk, cursed perk, weekly
// event, character passive, difficulty modifier or the collection's locked placeholder.
// Nothing here changes during a run; the passive button copies what it needs. A few
// rows lack keys the others have (the event placeholder has no start stack, only event
// rows have weeks, only character and difficulty rows have a type), so those are kept
// optional and the dictionary form writes exactly the keys a row has.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct PassiveRecord {
  // The line most rows show in the passive info pop-up.
  static constexpr const char* COMMON_DESC = "FIRST CARD IN QUEUE TRIGGERS ONCE MORE";

  // The dictionary form, keys in declaration order.
  nlohmann::ordered_json to_json() const;

  int passive_id = 0;  // the row's key in the table, not one of its fields
  std::string name;
  std::string thumbnail;
  std::string desc = COMMON_DESC;
  int price = 7;
  int sellprice = 0;
  bool char_skill = false;
  std::optional<double> start_stack = 0.0;
  std::optional<std::vector<int>> spawn_week;  // weekly event rows only
  std::optional<std::string> TYPE;             // character and difficulty rows only
};

}  // namespace qm

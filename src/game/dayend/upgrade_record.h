#pragma once
// One row of the upgrade table: a card upgrade ("tag") as the card shop shows it among
// its offers. Nothing here changes during a run.

#include <nlohmann/json.hpp>
#include <string>

namespace qm {

struct UpgradeRecord {
  // The dictionary form, keys in declaration order.
  nlohmann::ordered_json to_json() const;

  int upgrade_id = 0;  // the row's key in the table, not one of its fields
  std::string name;    // a translation key
  std::string tagname;
  std::string thumbnail;
  std::string desc;     // the one-line summary
  int level = 1;        // how far one purchase raises the card's tag of this id
  std::string mycolor;  // markup colour name of the tooltip title
};

}  // namespace qm

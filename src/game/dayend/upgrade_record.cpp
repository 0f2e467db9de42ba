/*
 * Turns an upgrade row into ordered JSON, omitting upgrade_id because the catalogue uses it as the
 * key.
 */
#include "game/dayend/upgrade_record.h"

namespace qm {

nlohmann::ordered_json UpgradeRecord::to_json() const {
  nlohmann::ordered_json row = nlohmann::ordered_json::object();
  row["name"] = name;
  row["tagname"] = tagname;
  row["thumbnail"] = thumbnail;
  row["desc"] = desc;
  row["level"] = level;
  row["mycolor"] = mycolor;
  return row;
}

}  // namespace qm

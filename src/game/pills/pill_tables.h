#pragma once
// The constant tables of the pill catalogue, transcribed once in data/ and read only by
// PillsDic when it builds itself. Everything else reads them through PillsDic.

#include <string>
#include <vector>

namespace qm {

// One row of the pill table: the fixed data of a pill. The id is the row's key.
struct PillRecord {
  int id = 0;
  std::string name;       // English; translated where it is shown
  std::string thumbnail;  // the pill's picture in the consumables folder
};

// The pools as they are stored, in their stored order.
struct PillPoolTables {
  std::vector<std::string> rare_pill_pool;
  std::vector<std::string> uncommon_pill_pool;
  std::vector<std::string> norm_item_pool;
};

const std::vector<PillRecord>& pill_table();
const PillPoolTables& pill_pool_tables();

}  // namespace qm

#pragma once
// The constant tables of the passive catalogue, transcribed once in data/ and read only
// by PassiveDic when it builds itself. Everything else reads them through PassiveDic.

#include <string>
#include <vector>

#include "game/passives/passive_record.h"

namespace qm {

// The pools as they are stored, in their stored order.
struct PassivePoolTables {
  std::vector<std::string> norm_pool;
  std::vector<std::string> rare_pool;
  std::vector<std::string> legendary_pool;
  std::vector<std::string> cursed_pool;
  std::vector<std::string> all_event_pool;
};

const std::vector<PassiveRecord>& passive_table();
const PassivePoolTables& passive_pool_tables();

}  // namespace qm

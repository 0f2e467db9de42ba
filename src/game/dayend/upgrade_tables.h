#pragma once
// The constant tables of the upgrade catalogue, transcribed once in data/ and read only
// by UpgradeDic when it builds itself. Everything else reads them through UpgradeDic.

#include <string>
#include <vector>

#include "game/dayend/upgrade_record.h"

namespace qm {

// A row and the text its description gives.
struct UpgradeRow {
  UpgradeRecord record;
  std::string description;
};

struct UpgradePoolTables {
  std::vector<std::string> norm_pool;
  std::vector<std::string> rare_pool;
};

const std::vector<UpgradeRow>& upgrade_table();
const UpgradePoolTables& upgrade_pool_tables();

}  // namespace qm

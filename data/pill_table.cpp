// The pill table: one row per pill id with its English name and picture, the locked
// placeholder the collection shows for a pill not found yet, and the three pools the
// shop, the card-type choice and the cards draw from.

#include <string_view>

#include "game/pills/pill_tables.h"

namespace qm {
namespace {

constexpr const char* CONSUMABLE_FOLDER = "Graphics/UI/consumable/";

PillRecord row(int id, const char* name, std::string_view file) {
  return PillRecord{id, name, CONSUMABLE_FOLDER + std::string(file)};
}

}  // namespace

const std::vector<PillRecord>& pill_table() {
  static const std::vector<PillRecord> rows{
      row(0, "WHITE POWDER", "pill_whitepowder.png"),
      row(1, "SLEEPING PILL", "pill_sleepingpill.png"),
      row(2, "PAINKILLER", "pill1.png"),
      row(3, "ANTI-DEPRESSANT", "pill_antidepr.png"),
      row(4, "RELAXANT", "pill_relax.png"),
      row(5, "STIMULANT", "pill_stimulant.png"),
      row(6, "PSYCHEDELIC", "pill_psy.png"),
      row(7, "COCKTAIL", "pill_cock.png"),
      row(8, "VITAMINS", "pill_vitamin.png"),
      row(9, "DEWORMER", "dewormer.png"),
      row(10, "DIGESTIVE", "pill_digest.png"),
      row(11, "ICE", "ice.png"),
      row(12, "NARCOTIC", "pill_narcotic.png"),
      row(13, "POISON PILL", "poison_pill.png"),
      row(999, "LOCKED", "empty.png"),
  };
  return rows;
}

const PillPoolTables& pill_pool_tables() {
  static const PillPoolTables pools{
      {"0"},
      {"11", "13", "6"},
      {"1", "2", "3", "4", "5", "7", "8", "9", "10", "12"},
  };
  return pools;
}

}  // namespace qm

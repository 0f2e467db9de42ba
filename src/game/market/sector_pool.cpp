/*
 * Fills an empty sector list with two equal blocks of names and leaves a filled one unchanged.
 */
#include "game/market/sector_pool.h"

namespace qm {

void SectorPool::setup_sector_chance() {
  if (!possible_sectors.empty()) return;
  possible_sectors.insert(possible_sectors.end(), ENTRIES_PER_SECTOR, "SMALLCAP");
  possible_sectors.insert(possible_sectors.end(), ENTRIES_PER_SECTOR, "LARGECAP");
}

}  // namespace qm

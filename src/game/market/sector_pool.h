#pragma once
// SectorPool is the list every new stock of a run screen draws its size class from:
// ten "SMALLCAP" then ten "LARGECAP", so each class comes with even odds. The run
// screen owns one, fills it before its first stock, and it stays unchanged after.

#include <string>
#include <vector>

namespace qm {

class SectorPool {
 public:
  static constexpr int ENTRIES_PER_SECTOR = 10;

  // Filling
  // Fills the list when it is empty; a filled list is left alone.
  void setup_sector_chance();

  std::vector<std::string> possible_sectors;
};

}  // namespace qm

// The autoplay's pills: what the player does with the pill row. The shop does not sell
// pills yet, so each shop visit fills the free slots with the next pills of the
// catalogue in turn, starting where the run's seed says, and a few runs reach every
// pill effect. At a look, now and then a
// held pill is clicked: USE when its menu allows it, else mostly SELL, else the menu is
// closed again.
#pragma once

#include <array>

namespace eng {
class Rng;
}
namespace qm {
class MainScreen;
}

namespace autoplay {

struct PillCounts {
  int gifts = 0;
  int sold = 0;
  std::array<int, 14> used{};  // by pill id
};

class PillPlay {
 public:
  explicit PillPlay(int first_gift = 0) : next_gift_(first_gift) {}
  // Once per shop visit: the next pills of the catalogue into the free slots.
  void shop_visit(qm::MainScreen& run);
  // One look at the row; true when a pill was clicked.
  bool step(qm::MainScreen& run, eng::Rng& choices);
  const PillCounts& counts() const { return counts_; }

 private:
  PillCounts counts_;
  int next_gift_ = 0;
};

}  // namespace autoplay

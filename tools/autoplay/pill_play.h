// The autoplay's pills: what the player does with the pill row, which the real shop
// fills (shop_play.h). At a look, now and then a held pill is clicked: USE when its menu
// allows it, else mostly SELL, else the menu is closed again.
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
  int sold = 0;
  std::array<int, 14> used{};  // by pill id
};

class PillPlay {
 public:
  // One look at the row; true when a pill was clicked.
  bool step(qm::MainScreen& run, eng::Rng& choices);
  const PillCounts& counts() const { return counts_; }

 private:
  PillCounts counts_;
};

}  // namespace autoplay

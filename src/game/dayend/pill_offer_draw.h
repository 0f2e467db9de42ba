#pragma once
// PillOfferDraw holds the day-end shop's pill draws: one pill offer as the shop opens
// (and the refill of a slot whose pill was bought while DEMAND SHOCK holds), and the two
// offers of the real shop's reroll. Each draw re-picks a bounded number of times while
// the pill's offer filter refuses it; a draw that never finds a pill offers nothing (an
// empty id), never a pill of its own choosing.

#include <functional>
#include <string>
#include <utility>

namespace eng {
class Rng;
}

namespace qm {

class PillOfferDraw {
 public:
  // Whether pill `pill_id` may be offered to the run now.
  using SpawnTest = std::function<bool(int pill_id)>;

  static constexpr int MAX_REPICKS = 1000;

  PillOfferDraw() = delete;

  // A common pill, replaced one time in PillsDic::UNCOMMON_ODDS by an uncommon one;
  // re-picked the same way while `can_spawn` refuses it.
  static std::string draw_offer(eng::Rng& rng, const SpawnTest& can_spawn);
  // The reroll's pair: the first a common pill other than `prev_pill_index`, the second
  // a common pill other than the first, both passing `can_spawn`.
  static std::pair<std::string, std::string> draw_reroll(eng::Rng& rng, const SpawnTest& can_spawn,
                                                         const std::string& prev_pill_index);
};

}  // namespace qm

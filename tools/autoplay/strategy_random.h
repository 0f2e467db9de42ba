// The random player: every choice a player makes (the shop's two cards, the hand modes
// and the cards clicked in them before a hand is traded, TRADE, SHORT or SKIP) drawn
// from the run's seed, among the choices the screen offers.
#pragma once

#include "strategy.h"

namespace autoplay {

class RandomStrategy : public Strategy {
 public:
  void shop(Table& table, qm::dayend_shop& shop) override;
  bool hand_step(Table& table) override;
  void take_action(Table& table) override;

 private:
  // A look through the deck viewer: opening it on the pile its button shows, a page, a
  // view cycled, the expand mode, or closing it.
  void look_at_deck(Table& table);

  // Looks the hand on the desk may still spend on the hand modes before it is traded;
  // -1 for a hand not yet given its allowance. The allowance keeps refusals and
  // cancelled picks from holding the day forever.
  int hand_looks_left_ = -1;
};

}  // namespace autoplay

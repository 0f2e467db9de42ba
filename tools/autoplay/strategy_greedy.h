// The greedy player: it reads the move each card's text promises and plays the hand
// for the best expected result. A hand that promises a rise is bought (TRADE), one
// that promises a fall is shorted where the desk allows it, else skipped for its
// tokens. Before that it improves the hand with what it can afford: a poor hand goes
// back with DISCARD, the card that works most against the position is rotted or
// discarded for tokens (the character who upgrades instead upgrades the best one), and
// in the shop it takes the offers that raise its hands' expected move.
#pragma once

#include <vector>

#include "strategy.h"

namespace qm {
class MySkillButton;
}

namespace autoplay {

class GreedyStrategy : public Strategy {
 public:
  // Tokens kept back from the hand modes: the next SHORT and the low-token prompt.
  static constexpr double TOKEN_RESERVE = 5;
  // Hand changes tried on one hand at most.
  static constexpr int CHANGES_PER_HAND = 6;
  // A hand promising less than this is sent back with DISCARD while discards last.
  static constexpr double POOR_HAND_PERCENT = 2.0;
  // A card promising a move this far against the position is worth tokens to change.
  static constexpr double BAD_CARD_PERCENT = 1.0;
  static constexpr double ROT_CARD_PERCENT = 3.0;

  void shop(Table& table, qm::dayend_shop& shop) override;
  bool hand_step(Table& table) override;
  void take_action(Table& table) override;

  // The price at the end of the queue, relative to now (0.05: +5 %), from the cards'
  // texts played in order.
  static double expected_move(Table& table, const std::vector<qm::MySkillButton*>& queue);

 private:
  int changes_left_ = -1;  // -1: a new hand
  int rerolls_ = 0;        // in the shop on screen
};

}  // namespace autoplay

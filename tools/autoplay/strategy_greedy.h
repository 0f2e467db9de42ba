// The greedy player: it reads the move each card's text promises, and what the card does
// to the position, and plays the hand for the best expected result. A hand that
// promises a gain on a long position is bought (TRADE), one that gains on a short one
// is shorted where the desk allows it, else the hand is skipped for its tokens. Before
// that it improves the hand with what it can afford: a poor hand goes back with
// DISCARD, two cards swap places (MOVE) when that lets more of the rising cards play on
// the position (before a card that exits it, after one that doubles it), the card that
// works most against the position is rotted or discarded for tokens (the character who
// upgrades instead upgrades the best one), and in the shop it takes the offers that
// raise its hands' expected move.
#pragma once

#include <optional>
#include <utility>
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
  // A swap must raise the position's expected gain by this much to be worth its tokens.
  static constexpr double SWAP_GAIN = 0.005;

  void shop(Table& table, qm::dayend_shop& shop) override;
  bool hand_step(Table& table) override;
  void take_action(Table& table) override;

  // What the position makes of the queue played in order, as a fraction of its value
  // now (0.05: +5 %), long (`side` +1) or short (-1), from the cards' texts.
  static double expected_gain(Table& table, const std::vector<qm::MySkillButton*>& queue,
                              int side);
  // The side the hand is best played on (+1 long, -1 short where the desk allows it)
  // and the position's expected gain there.
  static std::pair<int, double> best_side(Table& table,
                                          const std::vector<qm::MySkillButton*>& queue);
  // A swap worth making now (MOVE), or nothing.
  static bool best_swap(Table& table, const std::vector<qm::MySkillButton*>& queue, int side,
                        qm::MySkillButton*& a, qm::MySkillButton*& b);

 private:
  int changes_left_ = -1;  // -1: a new hand
  int rerolls_ = 0;        // in the shop on screen
  // The side and gain of the hand the last look left as it was, for the action that
  // follows it at once; none after a look that changed something.
  std::optional<std::pair<int, double>> settled_;
};

}  // namespace autoplay

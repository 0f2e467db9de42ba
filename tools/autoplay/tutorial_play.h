// The autoplay's tutorial: a player who follows the supervisor. While the tutorial's
// layer is up it presses Next when offered and does what a waiting step asks (START DAY,
// TRADE, a card pointed at, the day-1 card choice, the move of the two marked cards);
// while the layer stands aside (the free shop, day 2's trade, day 3's skip) the run's
// own player goes on with only what the tutorial left usable.
#pragma once

namespace autoplay {

class Table;

class TutorialPlay {
 public:
  // One look; true when the tutorial took it (acted, or is still presenting).
  bool step(Table& table);
  int next_presses() const { return next_presses_; }

 private:
  int next_presses_ = 0;
  bool moved_ = false;  // the move lesson's two cards swapped
};

}  // namespace autoplay

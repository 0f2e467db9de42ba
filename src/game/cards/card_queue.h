#pragma once
// The queue as the cards see it: the card slots of the hand that hold a card, in play
// order (position 0 plays first), and a card's neighbours in it. Cards that act on the
// cards beside them, or count the cards of a type in the queue, read it from here.

#include <vector>

namespace qm {

class CardRun;
class MySkillButton;

// The cards of `card`'s hand in play order; just the card itself when it has no hand.
std::vector<MySkillButton*> queue_of(const MySkillButton& card);
// The card's position in its queue, -1 when it is not in one.
int position_of(const MySkillButton& card);
// The card before and after it, or null at either end of the queue.
MySkillButton* left_neighbour(const MySkillButton& card);
MySkillButton* right_neighbour(const MySkillButton& card);
// How many cards of the queue carry `type`, the card itself and deleted or switched-off
// cards included.
int count_of_type(const MySkillButton& card, long long type);
// Moves the card to `position` of its queue (clamped to the queue), the cards between
// shifting by one, as the MOVE action's swap does in the hand row. Nothing for a card
// outside a queue.
void move_in_queue(MySkillButton& card, int position);
// The shuffle of 2X LEVERAGE and ANARCHISM: every other card in turn (in the order
// before any move) bounces and goes to a random place that is not the one the shuffling
// card holds at that moment; then the shuffling card goes back where it stood and the
// combo marks are drawn again.
void shuffle_others(CardRun& run, MySkillButton& card);

}  // namespace qm

/*
 * Works out the queue afresh from the hand's slots on each call and stores nothing, so a list
 * taken before a move is out of date after it. Neighbours, positions and counts are read from that
 * list, while moves change the order of the nodes in the row.
 */
#include "game/cards/card_queue.h"

#include <algorithm>

#include "engine/io/random.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {

std::vector<MySkillButton*> queue_of(const MySkillButton& card) {
  std::vector<MySkillButton*> queue;
  if (CardHand* hand = card.hand()) {
    for (MySkillButton* slot : hand->hand_slots()) {
      if (slot->has_card()) queue.push_back(slot);
    }
  }
  // Also covers a hand whose slots are all empty, so the list has at least one entry.
  if (queue.empty()) queue.push_back(const_cast<MySkillButton*>(&card));
  return queue;
}

int position_of(const MySkillButton& card) {
  const std::vector<MySkillButton*> queue = queue_of(card);
  const auto it = std::find(queue.begin(), queue.end(), &card);
  return it == queue.end() ? -1 : static_cast<int>(it - queue.begin());
}

namespace {

MySkillButton* neighbour(const MySkillButton& card, int offset) {
  const std::vector<MySkillButton*> queue = queue_of(card);
  const auto it = std::find(queue.begin(), queue.end(), &card);
  if (it == queue.end()) return nullptr;
  // Signed, so that one step left of position 0 gives -1 and is caught below.
  const long long at = (it - queue.begin()) + offset;
  if (at < 0 || at >= static_cast<long long>(queue.size())) return nullptr;
  return queue[static_cast<std::size_t>(at)];
}

}  // namespace

MySkillButton* left_neighbour(const MySkillButton& card) {
  return neighbour(card, -1);
}
MySkillButton* right_neighbour(const MySkillButton& card) {
  return neighbour(card, +1);
}

int count_of_type(const MySkillButton& card, long long type) {
  const std::vector<MySkillButton*> queue = queue_of(card);
  return static_cast<int>(std::count_if(
      queue.begin(), queue.end(), [type](const MySkillButton* c) { return c->has_type(type); }));
}

void move_in_queue(MySkillButton& card, int position) {
  const std::vector<MySkillButton*> queue = queue_of(card);
  eng::Node* row = card.get_parent();
  if (!row || position_of(card) < 0) return;
  const int last = static_cast<int>(queue.size()) - 1;
  MySkillButton* there = queue[static_cast<std::size_t>(std::clamp(position, 0, last))];
  // The queue skips empty slots, so a position in it is not a node index; the card standing there
  // supplies the index.
  if (there != &card) row->move_child(&card, there->get_index());
}

void shuffle_others(CardRun& run, MySkillButton& card) {
  std::vector<MySkillButton*> others = queue_of(card);
  std::erase(others, &card);
  if (others.empty()) return;
  const int home = position_of(card);
  // One less than the whole queue: with 4 cards the draw runs from 0 to 3.
  const int last = static_cast<int>(others.size());
  for (MySkillButton* other : others) {
    if (run.seams.play_animation) run.seams.play_animation(*other, "inactive_bounce");
    int to = 0;
    do {
      to = static_cast<int>(run.random().randi_range(0, last));
    } while (to == position_of(card));
    move_in_queue(*other, to);
  }
  move_in_queue(card, home);
  if (run.seams.refresh_combos) run.seams.refresh_combos();
}

}  // namespace qm

// The autoplay's shop: the card-type step (an offer, its gift taken into a free slot or
// skipped; a type removed at random), the weekly event, now and then a tag upgrade
// before the cards are chosen, and what every player does in the real shop after.
// Pills go into free slots, a pack is bought while the tokens allow it and one of its
// offers taken (now and then the pack is skipped for its refund), one card a visit is
// removed or raised a level, and now and then the real shop is rerolled. Each look does
// one thing; when nothing is left to do, the player starts the next day.
#pragma once

#include <memory>
#include <string>

namespace eng {
class Rng;
}
namespace qm {
class dayend_shop;
}

namespace autoplay {

class Table;

struct ShopCounts {
  int pills = 0;  // pills bought
  int packs = 0;
  int perks = 0;  // offers taken
  int skips = 0;  // packs skipped for the refund
  int removals = 0;
  int upgrades = 0;
  int rerolls = 0;
  int types_added = 0;  // the card-type step: a type (or the glitch variant's pill) taken
  int types_removed = 0;
  int gifts = 0;       // gift pills taken
  int gift_skips = 0;  // and skipped for the tokens
  int tag_upgrades = 0;
  ShopCounts& operator+=(const ShopCounts& o);
};

class ShopPlay {
 public:
  // Tokens kept back after every purchase.
  static constexpr double TOKEN_RESERVE = 2;
  static constexpr int PACKS_A_VISIT = 2;

  // One look at the shop on screen; false when the real shop has nothing more to do (or
  // the shop is in another phase).
  bool step(Table& table, qm::dayend_shop& shop);
  const ShopCounts& counts() const { return counts_; }

 private:
  bool edit_a_card(Table& table, qm::dayend_shop& shop);
  bool buy_pill(Table& table, qm::dayend_shop& shop, int slot);
  bool buy_pack(Table& table, qm::dayend_shop& shop);
  bool take_from_pack(Table& table, qm::dayend_shop& shop);
  bool take_event(Table& table, qm::dayend_shop& shop);
  bool add_a_type(Table& table, qm::dayend_shop& shop);
  bool remove_a_type(Table& table, qm::dayend_shop& shop);
  bool buy_upgrade(Table& table, qm::dayend_shop& shop);
  bool pick_in_deck(Table& table);

  ShopCounts counts_;
  // This visit's shop (by its liveness, not its address: a later shop, the next day's or
  // the one a reload restores, may stand where this one stood) and day, and what was
  // done in it.
  std::weak_ptr<const void> visit_;
  int visit_day_ = -1;
  bool edited_ = false;
  bool rerolled_ = false;
  bool event_rerolled_ = false;
  bool upgrade_tried_ = false;
  int packs_ = 0;
};

}  // namespace autoplay

// Marked cards: the character with portrait 4 finds at most one marked offer in each
// row of the card choice; every marked card chosen sends one reward signal, which that
// character's own passive counts.
#include "engine/io/random.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/shop_run.h"

namespace qm {

void dayend_shop::birdmark_check() {
  if (!mainscreen_ || mainscreen_->portrait_id() != MARKED_CARDS_CHAR) return;
  // A restored shop shows the marks saved with it.
  if (!mainscreen_->on_load()) {
    eng::Rng& rng = random();
    posi_birdcard = static_cast<int>(rng.randi_range(0, 3));
    nega_birdcard = static_cast<int>(rng.randi_range(0, 3));
  }
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot)
    view.slots[static_cast<std::size_t>(slot - 1)].mark->set_visible(is_slot_marked(slot));
}

bool dayend_shop::is_slot_marked(int slot) const {
  if (!mainscreen_ || mainscreen_->portrait_id() != MARKED_CARDS_CHAR) return false;
  if (CardChoice::is_negative_slot(slot)) return nega_birdcard >= 1 && nega_birdcard == slot;
  return posi_birdcard >= 1 && posi_birdcard <= 3 && posi_birdcard + 3 == slot;
}

void dayend_shop::birdmark_reward() {
  if (!mainscreen_) return;
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot)
    if (choice_.is_chosen(slot) && is_slot_marked(slot)) mainscreen_->emit_marked_card_sel();
}

}  // namespace qm

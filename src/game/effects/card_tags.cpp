#include "game/effects/card_tags.h"

#include <vector>

#include "engine/io/random.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// A roll of 1 to 100 at most `percent`.
bool roll(CardRun& run, int percent) {
  return run.random().randi_range(1, 100) <= percent;
}

}  // namespace

void on_press_tags(CardRun& run, MySkillButton& card, int remaining_discards) {
  using namespace upgrade_tags;
  // The deck viewer's copies never play.
  if (card.view_only || !card.has_card()) return;
  const Json& tags = card.tags;
  CardHand* hand = run.hand();
  std::vector<const MySkillButton*> queue;
  if (hand) {
    for (const MySkillButton* slot : hand->hand_slots())
      if (slot->has_card()) queue.push_back(slot);
  }
  const bool first = !queue.empty() && queue.front() == &card;

  // The card pressed before this one today (none at the day's first press).
  bool follows_other_type = false;
  if (const int before = run.last_used_skill(); before != CardRun::NO_SKILL_TODAY) {
    follows_other_type = true;
    for (long long type : card.catalogue().item(before).types())
      if (card.has_type(type)) follows_other_type = false;
  }
  card.press_mult = press_factor(tags, card.myindex, follows_other_type);

  if (const int n = count(tags, HONORED); n > 0 && !first && roll(run, 10 * n)) run.add_tokens(1);
  if (const int n = count(tags, AFTERMARKET); n > 0 && !card.aftermarket_used && remaining_discards <= 0) {
    card.aftermarket_used = true;
    card.remaining_repeat_count += n;
  }
  if (const int n = count(tags, CULT); n > 0 && hand && !card.mydictkey.empty() && roll(run, 5 * n)) {
    const auto entry = hand->full_deck().find(card.mydictkey);
    if (entry != hand->full_deck().end()) {
      // A copy of the entry as it stands, tags and all, into the deck and the draw pile.
      const CardHand::Json copy = *entry;
      const std::string key = hand->make_deck_key(CardHand::EFFECT_KEYS);
      hand->full_deck()[key] = copy;
      hand->current_remaining_deck()[key] = copy;
    }
  }
  if (const int n = count(tags, EFFICIENCY); n > 0 && !card.efficiency_used && queue.size() <= 3) {
    card.efficiency_used = true;
    card.remaining_repeat_count += n;
  }
  if (const int n = count(tags, ACE); n > 0 && queue.size() <= 1) card.price_modifier_mult *= 10.0 * n;
}

}  // namespace qm

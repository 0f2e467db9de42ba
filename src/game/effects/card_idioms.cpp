#include "game/effects/card_idioms.h"

#include <utility>
#include <vector>

#include "engine/io/log.h"
#include "engine/io/random.h"
#include "game/effects/card_run.h"
#include "game/passives/passive_idioms.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TRIGGER_DAY_TAG = "last_trigger_day";
constexpr int UNCOMMON_PILL_ODDS = 133;

CardHand* deck_of(CardRun& run, const char* what) {
  CardHand* hand = run.hand();
  if (!hand) eng::log_warn(std::string(what) + ": the run has no deck; the deck is left as it is");
  return hand;
}

}  // namespace

bool delete_card(CardRun& run, MySkillButton& x, bool bounce) {
  if (x.is_eternal || !x.has_card()) return false;
  // A card deleted already is gone from the deck and has had its say: marking it again
  // would pay a deletion reward (EGG, LOTTERY TICKET) a second time.
  if (x.remove_queued) return true;
  if (run.signals) run.signals->removed_card.emit();
  // The entry goes first: a deletion hook that refuses writes the entry it keeps.
  if (CardHand* hand = deck_of(run, "delete_card")) hand->full_deck().erase(x.mydictkey);
  x.set_remove_queued(true);
  if (bounce && run.seams.play_animation) run.seams.play_animation(x, "inactive_bounce");
  return x.remove_queued;
}

bool transform_card(CardRun& run, MySkillButton& x, int new_id) {
  if (x.is_eternal || !x.has_card()) return false;
  if (rekey_card(run, x, new_id, 0, x.tags, x.level).empty()) return false;
  x.deactivate = false;
  x.set_remove_queued(false);
  x.price_modifier_mult = 1;
  x.price_modifier_add = 0;
  x.set_stack(0);
  x.setup_button();
  return true;
}

std::string rekey_card(CardRun& run, MySkillButton& x, int new_id, double stack, const Json& tags,
                       int level) {
  CardHand* hand = deck_of(run, "rekey_card");
  if (!hand) return {};
  // The new key is drawn while the old one is still taken, so no card that remembers the
  // old key can meet it again on another card.
  const std::string old_key = x.mydictkey;
  const std::string new_key = hand->make_deck_key(CardHand::EFFECT_KEYS);
  const Json entry =
      CardHand::deck_entry(new_id, stack, tags.is_object() ? tags : Json::object(), level);
  x.set_myindex(new_id);
  hand->full_deck().erase(old_key);
  hand->full_deck()[new_key] = entry;
  x.set_mydictkey(new_key);
  // The hand's record follows the card to its new key.
  Json& held = hand->current_hand();
  if (held.contains(old_key)) {
    held.erase(old_key);
    held[new_key] = entry;
  }
  return new_key;
}

std::string add_card_to_deck(CardRun& run, int card_id, double stack, const Json& tags, int level,
                             DeckPile pile) {
  CardHand* hand = deck_of(run, "add_card_to_deck");
  if (!hand) return {};
  const std::string key = hand->make_deck_key(CardHand::EFFECT_KEYS);
  // deck_entry copies the tags: two entries never share one dictionary.
  const Json entry =
      CardHand::deck_entry(card_id, stack, tags.is_object() ? tags : Json::object(), level);
  hand->full_deck()[key] = entry;
  if (pile == DeckPile::draw_pile) hand->current_remaining_deck()[key] = entry;
  if (pile == DeckPile::discard_pile) hand->current_trash_deck()[key] = entry;
  return key;
}

std::string copy_card_to_deck(CardRun& run, const MySkillButton& x, DeckPile pile) {
  return add_card_to_deck(run, x.myindex, x.stack, x.tags, x.level, pile);
}

void count_down(CardRun& run, MySkillButton& x) {
  if (x.stack > 0) x.set_stack(x.stack - 1);
  if (x.stack <= 0) delete_card(run, x);
}

void upgrade_in_place(MySkillButton& x, int levels) {
  if (!x.has_card()) return;
  x.remaining_repeat_count += levels;
  x.set_level(x.level + levels);
  x.setup_button();
}

void add_retriggers(MySkillButton& x, int n) {
  if (!x.has_card()) return;
  x.remaining_repeat_count += n;
}

void mark_trigger_day(CardRun& run, MySkillButton& x) {
  // The deck viewer's copies must never change the run.
  if (x.view_only || !x.has_card()) return;
  const int day = run.today_rework_day();
  if (!x.tags.is_object()) x.tags = Json::object();
  x.tags[TRIGGER_DAY_TAG] = day;
  CardHand* hand = run.hand();
  if (!hand || x.mydictkey.empty()) return;
  // A deleted card has no entry any more, and must not get one back.
  auto entry = hand->full_deck().find(x.mydictkey);
  if (entry == hand->full_deck().end() || !entry->is_object()) return;
  Json& tags = (*entry)["tags"];
  if (!tags.is_object()) tags = Json::object();
  tags[TRIGGER_DAY_TAG] = day;
}

bool triggered_yesterday(const CardRun& run, const MySkillButton& x) {
  if (!x.tags.is_object()) return false;
  auto it = x.tags.find(TRIGGER_DAY_TAG);
  return it != x.tags.end() && it->is_number() &&
         it->get<double>() == static_cast<double>(run.today_rework_day() - 1);
}

void reset_broken_streak(CardRun& run, MySkillButton& x) {
  if (triggered_yesterday(run, x)) return;
  if (x.tags.is_object()) {
    auto it = x.tags.find(TRIGGER_DAY_TAG);
    if (it != x.tags.end() && it->is_number() &&
        it->get<double>() == static_cast<double>(run.today_rework_day()))
      return;
  }
  x.set_stack(0);
}

bool add_stack_to_random_perk(CardRun& run) {
  return add_stacks_to_random_perk(run, 1);
}

bool add_stacks_to_random_perk(CardRun& run, int stacks) {
  const std::optional<int> perk = random_non_cursed_perk(run.all_passive_indexes(), run.random());
  if (!perk || !run.seams.add_new_passive_button) return false;
  for (int i = 0; i < stacks; ++i) run.seams.add_new_passive_button(*perk, true);
  return true;
}

void lock_pill_slots(CardRun& run) {
  if (run.seams.lock_pill_slots) run.seams.lock_pill_slots();
}

std::optional<int> gain_random_pill(CardRun& run) {
  eng::Rng& rng = run.random();
  const std::vector<int> common =
      run.seams.norm_item_pool ? run.seams.norm_item_pool() : std::vector<int>{};
  std::optional<int> pill = rng.choice(common);
  if (rng.randi_range(1, UNCOMMON_PILL_ODDS) == 1) {
    const std::vector<int> uncommon =
        run.seams.uncommon_pill_pool ? run.seams.uncommon_pill_pool() : std::vector<int>{};
    if (std::optional<int> rare = rng.choice(uncommon)) pill = rare;
  }
  if (!pill) {
    eng::log_warn("gain_random_pill: the pill catalogue offers no pill; none is gained");
    return std::nullopt;
  }
  if (run.owned_pills() >= run.max_pill() || !run.seams.add_new_pill) return std::nullopt;
  run.seams.add_new_pill(*pill);
  return pill;
}

HeldCard::HeldCard(MySkillButton& card)
    : card_(&card), life_(card.life_token()), card_id_(card.myindex), dict_key_(card.mydictkey) {}

bool HeldCard::holds() const {
  return !life_.expired() && card_->has_card() && card_->myindex == card_id_ &&
         card_->mydictkey == dict_key_;
}

MySkillButton* HeldCard::get() const {
  return holds() ? card_ : nullptr;
}

ActionLockScope::ActionLockScope(CardRun& run) : run_(run.life_token()), locked_(&run) {
  run.lock_actions();
}

ActionLockScope::~ActionLockScope() {
  // A run screen freed while a pausing effect held the lock leaves nothing to unlock.
  if (!run_.expired()) locked_->unlock_actions();
}

}  // namespace qm

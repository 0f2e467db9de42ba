#pragma once
// What cards do to cards: delete, transform, add to the deck, copy, upgrade, retrigger,
// remember the day they triggered, and gain a random pill. Every card that does one of
// these uses the function here, so the run's deck stays whole: a deleted card leaves
// `full_deck` at once, no two entries share a key or a tags dictionary, and a card that
// an effect holds across a pause is checked to be the same card afterwards.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qm {

class CardRun;
class MySkillButton;

// Where an added card goes besides `full_deck`.
enum class DeckPile {
  deck_only,     // enters play when the draw pile is next rebuilt from the whole deck
  draw_pile,     // `current_remaining_deck`: can be drawn today
  discard_pile,  // `current_trash_deck`: comes back at the next reshuffle
};

// Deleting card x (itself or another): `removed_card`, x's entry out of `full_deck`, then
// x marked deleted (greyed, broken mark, its `on_delete_<id>`). A card deleted already is
// left as it is, so each card is announced and runs its hook once. A hook that refuses
// the deletion writes its entry again and keeps it. An eternal card is left alone
// altogether. `bounce` plays x's "inactive_bounce" (cards deleting another).
// True when x is deleted afterwards.
bool delete_card(CardRun& run, MySkillButton& x, bool bounce = false);

// Transforming card x into card `new_id` in place: a new deck entry under a new key with
// x's level and tags and stack 0, the old entry erased, x live again with fresh
// modifiers, set up as the new card (its draw hook runs if x has not been drawn today).
// An eternal card is not transformed. False when nothing changed.
bool transform_card(CardRun& run, MySkillButton& x, int new_id);

// Card x under a new deck key as card `new_id` with this stack, tags and level: the new
// entry written, the old one erased, the hand's record moved along and x given the new
// key and id; nothing else of x changes. Answers the new key (empty without a deck).
std::string rekey_card(CardRun& run, MySkillButton& x, int new_id, double stack,
                       const nlohmann::ordered_json& tags, int level);

// Adding a card to the run's deck under a new key (one no deck, pile or hand holds);
// `tags` is copied, never shared. Answers the key.
std::string add_card_to_deck(CardRun& run, int card_id, double stack,
                             const nlohmann::ordered_json& tags, int level,
                             DeckPile pile = DeckPile::deck_only);
// A copy of card x's own entry (index, stack, tags, level) added as above.
std::string copy_card_to_deck(CardRun& run, const MySkillButton& x,
                              DeckPile pile = DeckPile::discard_pile);

// A card that plays out after so many live triggers: its `stack` (kept in its deck
// entry, so the count lasts across days) drops by 1 while above 0, and at 0 or below
// the card deletes itself.
void count_down(CardRun& run, MySkillButton& x);

// Upgrading card x in place: `levels` more permanent triggers, as many more today, its
// entry rewritten and the card set up again.
void upgrade_in_place(MySkillButton& x, int levels);
// `n` more triggers of card x today.
void add_retriggers(MySkillButton& x, int n);

// The cross-day tag "last_trigger_day": written straight into x's entry and x's tags
// (a display copy writes nothing); the test reads x's tags.
void mark_trigger_day(CardRun& run, MySkillButton& x);
bool triggered_yesterday(const CardRun& run, const MySkillButton& x);

// The streak cards' draw rule: the count (`stack`) starts again from 0 unless the card
// last triggered yesterday or today. A display copy resets only itself.
void reset_broken_streak(CardRun& run, MySkillButton& x);

// The random non-cursed perk of the cards (the passives' rule, drawn with the hand's
// generator): one held passive below 2500 other than PAY TO WORK, drawn from the held
// ones, gains a stack (asleep until the day reset). False when none is held.
bool add_stack_to_random_perk(CardRun& run);
// `stacks` stacks to one such perk (the same perk each time).
bool add_stacks_to_random_perk(CardRun& run, int stacks);

// The pill-slot lock of cards that lock the pills when they play; the end of the day's
// play unlocks them.
void lock_pill_slots(CardRun& run);

// The random pill: one draw from the common pool, then 1 in 133 a draw from the
// uncommon pool instead (both draws happen whether or not a slot is free); the pill is
// added only while a slot is free. Answers the pill added, if any.
std::optional<int> gain_random_pill(CardRun& run);

// A card an effect holds across a pause (a discard hook waiting on a timer). The slot
// may be emptied and refilled meanwhile: holds() tells whether it still shows the card
// that was captured (same slot alive, same card id and deck key).
class HeldCard {
 public:
  explicit HeldCard(MySkillButton& card);
  bool holds() const;
  // The card when holds(), else null.
  MySkillButton* get() const;
  int card_id() const { return card_id_; }
  const std::string& dict_key() const { return dict_key_; }

 private:
  MySkillButton* card_;
  std::weak_ptr<const void> life_;
  int card_id_;
  std::string dict_key_;
};

// The action lock for the length of a scope (or of a coroutine frame across its pauses).
class ActionLockScope {
 public:
  explicit ActionLockScope(CardRun& run);
  ~ActionLockScope();
  ActionLockScope(const ActionLockScope&) = delete;
  ActionLockScope& operator=(const ActionLockScope&) = delete;

 private:
  std::weak_ptr<const void> run_;
  CardRun* locked_;
};

}  // namespace qm

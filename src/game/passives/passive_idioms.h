#pragma once
// Moves many passives share: taking one copy away, leaving at once, picking a random
// held non-cursed perk, and the building blocks of the shop perks (subscribing while
// held, steps per copy, grants per copy gained, tokens, the card buff, queue tests, the
// immediate price move, a held buff's share of lost copies).

#include <functional>
#include <optional>
#include <vector>

#include "game/passives/my_passive_button.h"
#include "game/passives/passive_functions.h"

namespace eng {
class Rng;
}

namespace qm {

class pill;
class PillRow;

class MainScreen;
class MySkillButton;

// With more than one copy the count drops by one; the last copy marks the passive to
// leave at the next day reset.
void consume_a_copy(MyPassiveButton& button);
// The passive leaves now: its day state cleared, its copies gone (with their standing
// effect), the slot shown and unmarked, then removed from the run.
void remove_self(MainScreen& mainscreen, MyPassiveButton& button);
// The random non-cursed perk that cards, pills and passives give copies to: among the
// held ids `held` (one entry per held passive, whatever its copies), those below 2500
// other than PAY TO WORK, each equally likely, drawn once with `rng`; none when none
// passes. A caller with a rule of its own leaves ids out of `held` first; each caller
// keeps its own generator, so a seeded run draws the same perks.
std::optional<int> random_non_cursed_perk(const std::vector<int>& held, eng::Rng& rng);

// A passive with its fixed description whose connect hook subscribes `handler` to every
// notice of `signals` and whose disconnect hook drops them again.
PassiveFunctions subscribed_passive(int passive_id, const char* body,
                                    std::vector<const char*> signals,
                                    MyPassiveButton::Handler handler);

// The copies held, as a count of steps or grants.
int copies_of(const MyPassiveButton& button);
// One passive step of this slot per copy held.
void queue_step_per_copy(MainScreen& mainscreen, MyPassiveButton& button);

// A standing effect that only gives: `grant` runs once for every copy gained and
// nothing is taken back when copies go. With `load_guard` it gives nothing while the
// run starts up (a load, or the passives a new run starts with).
using CopyGrant = std::function<void(MainScreen& mainscreen, MyPassiveButton& button)>;
PassiveFunctions::Standing grant_per_copy(CopyGrant grant, bool load_guard);

// Tokens through the setter that keeps them a number and never below 0.
void gain_tokens(MainScreen& mainscreen, double tokens);
// Buff all cards: `card_modif_mult` moves by `by` and the queue shows the new numbers.
void buff_all_cards(MainScreen& mainscreen, double by);

// Both weekly target multipliers move by `by`, and the current target with the one of
// its week (early or later): it is divided by the old multiplier and multiplied by the
// new one.
void shift_week_targets(MainScreen& mainscreen, double by);
// Queue slots taken per copy (FINAL SPRINT+, HOLIDAYS), at most `per_copy` each: the hand
// never goes below its fewest slots, and `alt_stack` keeps what was really taken, so a
// removal gives back exactly that; a restored run keeps its saved slots.
PassiveFunctions::Standing fewer_queue_slots(int per_copy);
// The pill slot the row fills next (its first empty one, in the row's order), which
// shakes when a perk's pill lands in it; none when the row is full.
pill* first_empty_pill_slot(const PillRow& row);

// Whether the run's card pools (`id_pool`) hold card type `type`.
bool run_has_card_type(const MainScreen& mainscreen, long long type);
// The standard reserve hook: while awake and the current card unserved, one passive
// step per copy.
void reserve_per_copy(MainScreen* mainscreen, MyPassiveButton* button);

// Whether any card of the queue other than `card`, in any state, has type `type`.
bool other_card_has_type(MainScreen& mainscreen, const MySkillButton& card, long long type);
// Whether `card` is among the cards the slot served today.
bool has_served(const MyPassiveButton& button, const MySkillButton* card);

// A saved run is being put back: its saved fields (slot counts included) come after its
// passives, so a standing effect that adds slots or cards must not act again. A new run
// being built is not restoring: the perks it starts with act as if bought.
bool restoring_saved_run(const MainScreen& mainscreen);

// One notice and the handler it calls, subscribed while the passive is held.
struct Subscription {
  const char* signal;
  MyPassiveButton::Handler handler;
};
// The connect hook subscribes each of these and the disconnect hook drops exactly them.
void listen_while_held(PassiveFunctions& functions, std::vector<Subscription> subscriptions);

// One draw from 1 to `odds` per copy held; each 1 queues a passive step.
void queue_step_per_lucky_copy(MainScreen& mainscreen, MyPassiveButton& button, int odds);

// The traded stock moves by `fraction` (-0.05 is -5 %) in one bar written at once, and
// the market advances by that bar, which may send the price notices.
void immediate_price_move(MainScreen& mainscreen, double fraction);

// The part of `held` (whole units a passive holds for all its copies) that goes with
// the copies lost, for a standing effect's change `copies`: every copy holds an equal
// part, and the last copy takes what is left. 0 for a gain. The count after the change
// is on the button.
double share_of_lost_copies(const MyPassiveButton& button, double copies, double held);

// Runs whose days offer SHORT in place of SKIP: THE HAND, PLUTOCRAT and custom runs
// that always short-sell.
bool short_selling_run(const MainScreen& mainscreen);

}  // namespace qm

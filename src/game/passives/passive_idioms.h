#pragma once
// Moves many passives share: taking one copy away, leaving at once, picking a random
// held non-cursed perk, and the building blocks of the shop perks (subscribing while
// held, steps per copy, grants per copy gained, tokens, the card buff, queue tests).

#include <functional>
#include <optional>
#include <vector>

#include "game/passives/my_passive_button.h"
#include "game/passives/passive_functions.h"

namespace qm {

class MainScreen;
class MySkillButton;

// With more than one copy the count drops by one; the last copy marks the passive to
// leave at the next day reset.
void consume_a_copy(MyPassiveButton& button);
// The passive leaves now: its day state cleared, its copies gone (with their standing
// effect), the slot shown and unmarked, then removed from the run.
void remove_self(MainScreen& mainscreen, MyPassiveButton& button);
// A held perk below 2500 other than PAY TO WORK, each held passive equally likely;
// none when no held passive passes.
std::optional<int> random_non_cursed_perk(const MainScreen& mainscreen);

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

// Whether any card of the queue other than `card`, in any state, has type `type`.
bool other_card_has_type(MainScreen& mainscreen, const MySkillButton& card, long long type);
// Whether `card` is among the cards the slot served today.
bool has_served(const MyPassiveButton& button, const MySkillButton* card);

}  // namespace qm

#pragma once
// Moves many passives share: taking one copy away, leaving at once, and picking a
// random held non-cursed perk.

#include <optional>

namespace qm {

class MainScreen;
class MyPassiveButton;

// With more than one copy the count drops by one; the last copy marks the passive to
// leave at the next day reset.
void consume_a_copy(MyPassiveButton& button);
// The passive leaves now: its day state cleared, its copies gone (with their standing
// effect), the slot shown and unmarked, then removed from the run.
void remove_self(MainScreen& mainscreen, MyPassiveButton& button);
// A held perk below 2500 other than PAY TO WORK, each held passive equally likely;
// none when no held passive passes.
std::optional<int> random_non_cursed_perk(const MainScreen& mainscreen);

}  // namespace qm

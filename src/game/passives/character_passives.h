#pragma once
// The characters' own passives ("UNIQUE"), each a run's companion from its first day to
// its last. Some carry their character's rule themselves (a reward, a slot, a chance, a
// price, a notice they answer, the third hand-mode button); the others only show a rule
// that the run screen, the report or the shop carries by the character's number.
//
// What lasts is applied in the standing effect, which follows the copy count: a load
// that re-adds the passive applies it again, a removal undoes it. The victory day and
// the short reward are not saved, so re-adding them at a load is what restores them.

namespace qm {

class PassiveEffects;

constexpr int QUILLMORE_PASSIVE = 20100;
constexpr double QUILLMORE_COMBO_TOKENS = 3;
// BIRD IN HAND: every this many marked cards taken raise the interest cap by one.
constexpr int MARKED_CARDS_PER_INTEREST = 4;
// SLUSH FUND IV: the final day below and from JUNIOR on.
constexpr int SLUSH_FUND_EARLY_VICTORY_DAY = 20;
constexpr int SLUSH_FUND_VICTORY_DAY = 25;

void register_character_passives(PassiveEffects& effects);

}  // namespace qm

#pragma once
// The difficulty modifiers ("DIFFICULTY MODIFIER", rows 30000 to 30007): the passives a
// new run receives for the difficulty chosen on the title screen, each carrying one rule
// (a longer run, fewer daily tokens, higher weekly targets, faster-rising hand costs) or
// only showing one that the report or the shop carries. They are never removed.

namespace qm {

class PassiveEffects;

struct DebtMults {
  double early_week_debt_mult;
  double week_debt_mult;
};

constexpr int LONG_RUN_VICTORY_DAY = 40;      // 30000: week 8 is the last
constexpr int REDUCED_TOKEN_REWARD = 3;       // 30001
constexpr int FAST_MODIFY_COST_SCALE = 2;     // 30003
constexpr int TARGETS_CHARACTER = 9;          // PLUTOCRAT's targets rise faster

// The weekly-target factors 30002 and 30004 set, by the run's difficulty and character.
DebtMults raised_targets(int portrait_id);                      // 30002
DebtMults further_raised_targets(int difficulty, int portrait_id);  // 30004

void register_difficulty_modifiers(PassiveEffects& effects);

}  // namespace qm

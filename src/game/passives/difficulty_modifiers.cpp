#include "game/passives/difficulty_modifiers.h"

#include "game/core/main_screen.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_functions.h"
#include "game/passives/victory_day.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

PassiveFunctions modifier(int id, const char* body, PassiveFunctions::Standing effect = {}) {
  return described_passive(id, body, std::move(effect));
}

// The target factors are saved with everything held changing them since, so a load
// keeps what it restored; the modifiers are never removed, so there is nothing to undo.
// They add their rise over the plain 1.0, as every other change of the factors does: a
// start perk that already raised them (RAPIDFIRE+ in a custom run) keeps its share.
PassiveFunctions targets(int id, const char* body, DebtMults (*mults)(const MainScreen&)) {
  return modifier(id, body, [mults](MainScreen* run, MyPassiveButton*, double copies) {
    if (copies <= 0 || !run->saveload_finished) return;
    const DebtMults m = mults(*run);
    run->early_week_debt_mult += m.early_week_debt_mult - 1.0;
    run->week_debt_mult += m.week_debt_mult - 1.0;
  });
}

}  // namespace

DebtMults raised_targets(int portrait_id) {
  return portrait_id == TARGETS_CHARACTER ? DebtMults{1.2, 1.5} : DebtMults{1.2, 1.2};
}

DebtMults further_raised_targets(int difficulty, int portrait_id) {
  const bool plutocrat = portrait_id == TARGETS_CHARACTER;
  if (difficulty <= 5) return plutocrat ? DebtMults{1.5, 1.8} : DebtMults{1.3, 1.4};
  return plutocrat ? DebtMults{1.55, 2.1} : DebtMults{1.4, 1.8};
}

void register_difficulty_modifiers(PassiveEffects& effects) {
  effects.register_passive(
      30000, modifier(30000, "WEEK 8 IS THE NEW TARGET.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        move_victory_day(*run,
                                         copies > 0 ? LONG_RUN_VICTORY_DAY : DEFAULT_VICTORY_DAY);
                      }));
  effects.register_passive(
      30001, modifier(30001, "DAILY TOKENS REDUCED TO 3.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        run->position_fields.base_token_reward =
                            copies > 0 ? REDUCED_TOKEN_REWARD : PositionFields::BASE_TOKEN_REWARD;
                      }));
  effects.register_passive(30002, targets(30002, "WEEKLY TARGETS INCREASED.",
                                          [](const MainScreen& run) {
                                            return raised_targets(run.portrait_id);
                                          }));
  effects.register_passive(
      30003, modifier(30003, "COST FOR MOVING AND DISCARDING CARDS IN QUEUE SCALE FASTER.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        run->hand_modes.modify_cost_scale = copies > 0 ? FAST_MODIFY_COST_SCALE : 1;
                      }));
  effects.register_passive(30004, targets(30004, "WEEKLY TARGETS FURTHER INCREASED.",
                                          [](const MainScreen& run) {
                                            return further_raised_targets(run.difficulty,
                                                                          run.portrait_id);
                                          }));
  // The report's target tables and the day-1 event offer carry these two.
  effects.register_passive(30006, modifier(30006, "WEEKLY TARGETS INCREASED."));
  effects.register_passive(30007, modifier(30007, "EVENTS SPAWN IN WEEK 1 AS WELL."));
}

}  // namespace qm

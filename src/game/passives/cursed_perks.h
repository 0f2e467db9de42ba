#pragma once
// The cursed perks (the cursed pool's rows 2501 to 2514): strong perks with a drawback,
// sold by the shop's cursed packs. The queue and pill slots, the target multipliers and
// the prices they change are standing effects that a removal gives back copy by copy;
// ANNIHILATE (annihilate.h) strips every other perk for tokens.

namespace qm {

class PassiveEffects;

namespace cursed_perk {
constexpr int FINAL_SPRINT = 2501;
constexpr int RAPIDFIRE = 2502;
constexpr int PHARMACIST = 2505;
constexpr int BIGGER_BRAIN = 2506;
constexpr int DOUBLE_DOWN = 2508;
constexpr int JUNKY = 2510;
constexpr int ANNIHILATE = 2511;
constexpr int SEEKER = 2512;
constexpr int ACCELERATE_PLUS = 2513;
constexpr int SPEEDRUNNER = 2514;

constexpr int FINAL_SPRINT_SLOTS = 2;
constexpr int RAPIDFIRE_TRIGGERS = 6;
constexpr double RAPIDFIRE_TARGET_STEP = 2.0;
constexpr int PHARMACIST_SLOTS = 3;
constexpr int PHARMACIST_PRICE = 3;
constexpr int BIGGER_BRAIN_SLOTS = 3;
constexpr int NULL_CARD = 1000;
constexpr int WHITE_POWDER_PILL = 0;
constexpr int JUNKY_TOKENS_PER_SLOT = 2;
constexpr int SEEKER_CHANCE = 15;
// ACCELERATE+ keeps one copy's buff left in hundredths in its `stack`.
constexpr double ACCELERATE_PLUS_START = 50;
constexpr double ACCELERATE_PLUS_DAILY = 5;
constexpr int SPEEDRUNNER_DAYS = 5;
constexpr int SPEEDRUNNER_LAST_DAY = 35;  // not offered from this day on
}  // namespace cursed_perk

void register_cursed_perks(PassiveEffects& effects);

}  // namespace qm

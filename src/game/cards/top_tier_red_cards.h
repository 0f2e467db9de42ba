#pragma once
// The red top tier: SINGULARITY, WUKONG, PHOENIX, FUTURES, PEAK SEASON, HUMANISM,
// FACTORY and MARTIAL LAW from the shop's rare pools, and the character card
// REHABILIATION. (REAPER is with the investor cards.)

namespace qm {

class CardEffects;

void register_top_tier_red_cards(CardEffects& effects);

}  // namespace qm

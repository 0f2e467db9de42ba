#pragma once
// The shop perks 2016 to 2030 that the perk packs sell: FEEDER, GORILLA MARKETING, PAY
// TO WORK (the cursed pack's), FINAL SPRINT, ADDICT, PHARMACIST, OVERDOSE, BIGGER BRAIN,
// CONSISTENT and NOT MY BUSINESS.

namespace qm {

class PassiveEffects;

void register_shop_perks_2016(PassiveEffects& effects);

}  // namespace qm

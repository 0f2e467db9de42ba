#pragma once
// The shop perks 2001 to 2015 that the perk packs sell: RECYCLER, RAPIDFIRE, CROWLIKE,
// POACHER, FOMO, RISK TAKER, ONE TRICK PONY, EFFICIENT, STRATEGIST, ANTIWORK and
// SOCIAL BUTTERFLY.

namespace qm {

class PassiveEffects;

void register_shop_perks_2001(PassiveEffects& effects);

}  // namespace qm

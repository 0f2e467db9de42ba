#pragma once
// The green top tier: ALPHA, THE KONG, ICARUS, THIRD WHEEL, BREAKTHROUGH, REFORMISM,
// CHAINS and EXTORTION from the shop's rare pools, and the character cards
// REHABILIATION, BRIBES and REVOLUTIONISM. (BANKER is with the investor cards.)

namespace qm {

class CardEffects;

void register_top_tier_green_cards(CardEffects& effects);

}  // namespace qm

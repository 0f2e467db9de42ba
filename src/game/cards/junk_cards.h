#pragma once
// The junk cards are used up: NEW MEDIA (1124), OLD MEDIA (2122) and TAXIDERMY (2127,
// 20 tokens a trigger) count down their stack and go; LOTTERY TICKET (1125) and
// COUNTERFEIT BILL (2123) go at once, with a reward or a cost on their deletion; BUBBLES
// (1127) may burst at -50 %, likelier every trigger; PLASTIC BOTTLES (2124) comes back
// from every deletion stronger; FUEL (1126) gives the card on its right two more
// triggers and burns the one on its left; FLIES (2125) falls with every deleted card of
// the queue; LOOTBOX (2126) adds a copy of a perk held.

namespace qm {

class CardEffects;

void register_junk_cards(CardEffects& effects);

}  // namespace qm

#pragma once
// The monkey cards grow and reshape the deck: THE APE (1112, character 3's own card)
// pays the tokens of the last card choice; CHAMP (1113) and CHIMP (2113) roll their
// percentage at every draw; MATING SEASON (1114) copies the monkeys beside it into the
// deck; CLONE (1115) becomes the monkey on its left and plays again as it; TRIBE (1116)
// grows with the deck's monkeys and deletes a random card; DEVOLUTION (1117) turns every
// other card of the queue into a CHAMP; MONKEY BUSINESS (2114) buffs the whole queue;
// TRADE GURU (2115) and MONKEY'S PAW (2116) delete monkeys for a buff or a price drop;
// LONER (2132) leaves when a monkey stands beside it.

namespace qm {

class CardEffects;

void register_monkey_cards(CardEffects& effects);

}  // namespace qm

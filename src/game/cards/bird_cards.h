#pragma once
// The bird cards play with tokens: CROW (1118) and RAVEN (2117) pay one; DOVE (1119) and
// HAWK (2118) move only at 10 tokens or more; THE FLOCK (1120) falls with the tokens held
// and DINOSAUR (1122) rises with them and spends a third; PELICAN (1121) deletes the
// birds beside it for 5 tokens each; WHITE SWAN (1154, character 4's own card) trades the
// run's card multiplier for tokens and BLACK SWAN (2153, also character 4's) tokens for
// the multiplier; OSTRICH (1155) is a strong rise for 2 tokens; EGG (2119) stores a reward paid
// when it is deleted, and GOOSE (2120) lays EGGs into the deck.

namespace qm {

class CardEffects;

void register_bird_cards(CardEffects& effects);

}  // namespace qm

#pragma once
// The characters' own passives ("UNIQUE"), each a run's companion from its first day to
// its last. Only the one of VANTREL acts by itself so far: QUILLMORE pays tokens for
// every combo.

namespace qm {

class PassiveEffects;

constexpr int QUILLMORE_PASSIVE = 20100;
constexpr double QUILLMORE_COMBO_TOKENS = 3;

void register_character_passives(PassiveEffects& effects);

}  // namespace qm

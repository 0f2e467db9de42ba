#pragma once
// ANNIHILATE's removal sequence: under the click blocker, every perk held (ids below
// 10000: the week's event, the character's passives and the difficulty modifiers stay)
// loses its copies one by one, each for 30 tokens and each undoing that copy's standing
// effect; ANNIHILATE keeps its own last copy. Between copies the sequence waits 0.1 s of
// real time; a run screen outside a scene tree runs it through at once.

namespace qm {

class MainScreen;
class MyPassiveButton;

constexpr int ANNIHILATE_TOKENS_PER_COPY = 30;
constexpr double ANNIHILATE_STEP_REAL_S = 0.1;

void start_annihilate(MainScreen& run, MyPassiveButton& own);

}  // namespace qm

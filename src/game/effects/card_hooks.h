#pragma once
// Card hooks that pause: the discard hooks that wait between their steps (a card deleted
// and redrawn, a sweep over the queue). The run screen calls such a hook without waiting
// for it, so the hook's first part runs at once, while the discarded card is still in
// its slot, and the rest after its pauses, while the removal and the redraw go on. A
// hook reads what it needs of the discarded card before its first pause, and holds any
// card across a pause through a HeldCard.
//
// Each such hook holds the action lock while it acts (no trade, skip, hand mode or pill
// meanwhile). The lock counts its holders: a hook run inside another card's or a pill's
// sweep lets go only of its own hold, so the sweep stays locked until it ends.

#include "engine/core/task.h"

namespace qm {

class CardRun;
class MySkillButton;

// The pause between two steps of a card's sweep.
constexpr double CARD_SWEEP_STEP_S = 0.1335;

// Starts `hook` bound to the run's hand, so that it ends with it; it runs at once up to
// its first pause. Without a hand in a scene tree the hook cannot pause and is dropped
// (the console says so).
void start_card_hook(CardRun& run, eng::Task hook);

// A pause of `seconds` of real time, so that it lasts as long at every game speed.
eng::WaitAwaiter card_pause(CardRun& run, double seconds);

// The turn of a discard sweep (the run's seams; the action lock alone without them).
eng::Task begin_discarding(CardRun& run, const void* holder);
void end_discarding(CardRun& run, const void* holder);

// A card back at rest for its way out of the hand: the grey block shown, the mode
// thumbnail hidden.
void grey_out(MySkillButton& card);

}  // namespace qm

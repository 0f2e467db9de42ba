#pragma once
// How the run screen takes on its turn parts:
// - the position fields: `share_stack`, `lev_stack` and `tokens` become the run screen's
//   own fields, the seams read its price, balance and week, the displays are its
//   readouts and position panel, `share_changed` is the run's signal when given, and
//   a token change while a card plays refreshes the queue's markers;
// - the pill row: its slots know the run screen, and the cards count, add and lock
//   pills through it; the end of the day's play frees every slot and `on_pill`;
// - the cards' action lock: the hand back in its normal mode, TRADE, SKIP, the
//   hand-mode buttons and every pill slot (ROT's end frees the pill slots too);
// - the tutorial's step counter: the hand reads it and its focus goes to the run
//   screen's controls.
// (The deck and hand are tied to the run screen where it builds its hand row.)

namespace qm {

class MainScreen;
class PillRow;
class PositionFields;
class TutorialHooks;
struct RunSignals;

void link_position_fields(MainScreen& run, PositionFields& position, RunSignals* signals = nullptr);
void link_pill_row(MainScreen& run, PillRow& row);
void link_action_lock(MainScreen& run);
void link_tutorial_hooks(MainScreen& run, TutorialHooks& hooks);

}  // namespace qm

#pragma once
// The steps the pill effects are written from: the pause, the two locks, the tests of
// the front card and of the open market, and the delete-and-redraw sweep of pills 0
// and 9. They act on the run screen's own parts, as the effects do.

#include <vector>

#include "engine/core/task.h"
#include "game/effects/card_hooks.h"

namespace qm {

class MainScreen;
class MySkillButton;

// The pause between two cards of a sweep, the cards' own.
constexpr double PILL_SWEEP_STEP_S = CARD_SWEEP_STEP_S;

// A pause of `seconds` of real time, so that it lasts as long at every game speed. Bound
// to the run screen: an effect whose run screen is gone never resumes.
eng::WaitAwaiter pill_pause(const MainScreen& run, double seconds);

// The pill lock: `on_pill` set and every pill slot disabled with its menu closed. The
// release frees them again, unless the action lock is held meanwhile: its own release
// frees them then.
void pill_lock(MainScreen& run);
void pill_release(MainScreen& run);

// TRADE is enabled: the day's queue is being arranged and no trade has begun.
bool market_open(const MainScreen& run);
// The hand's card slots in play order, empty ones included, and those holding a card.
std::vector<MySkillButton*> queue_slots(const MainScreen& run);
std::vector<MySkillButton*> queue_cards(const MainScreen& run);
// The first slot of the queue when it holds a card, else null.
MySkillButton* front_card(const MainScreen& run);
// No pill acting, a card at the front and the market open.
bool front_card_test(const MainScreen& run);
// `queued_tick` of the run's clock is 0: no candle is waiting to be shown.
bool no_tick_waiting(const MainScreen& run);

// A card's animation ("inactive_bounce"), through the cards' animation seam.
void play_card_animation(MainScreen& run, MySkillButton& card, const char* name);

// `times` times, the card at the front at that moment deleted for good and redrawn (an
// eternal card is discarded and redrawn instead), under the action lock.
eng::Task delete_and_redraw(MainScreen& run, int times);

}  // namespace qm

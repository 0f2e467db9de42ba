#pragma once
// What the catalogue's shared card rules read of the run screen: the queue in play
// order, the price, the tokens, the pill slots, the day, and the four position signals
// a card sends before its after-effect. The run screen fills one from its own fields
// (the card instances among the children of `queued_skills`, in order, with any
// removal placeholder left out) and points the signals at its own.

#include <cstddef>
#include <vector>

#include "engine/core/signal.h"
#include "game/catalogue/card_instance.h"

namespace qm {

struct CardRulesRun {
  std::vector<const CardInstance*> queue;  // position 0 plays first
  double current_price = 0;
  double tokens = 0;
  std::size_t owned_pills = 0;  // the size of `all_pill_indexes`
  int max_pill = 2;
  int today_rework_day = 1;
  // A signal left null is not emitted.
  eng::Signal<>* pre_first_card_trigger = nullptr;
  eng::Signal<>* pre_second_card_trigger = nullptr;
  eng::Signal<>* pre_last_card_trigger = nullptr;
  eng::Signal<>* pre_card_the_police_trigger = nullptr;
};

}  // namespace qm

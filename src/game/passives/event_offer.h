#pragma once
// Which weekly event a run is offered. The events still to offer are the run's own:
// the full list less what the run has taken (`prev_event_index`, saved with it) and
// less what its rules exclude, so a loaded run or a second run in the same program
// never inherits another run's leftovers. Once every event the run may meet has been
// taken, the list starts over with all of them.
//
// The offer takes an event of the week that the run may meet, has not taken and the
// shop has not shown in this visit; without one, an event the run may meet and has not
// taken in any week; without that, any event of the run's list. The first week start
// after the tutorial meets UNCERTAINTY first.

#include <string>
#include <vector>

#include "game/passives/event_rules_run.h"

namespace eng {
class Rng;
}

namespace qm {

struct EventOfferRun {
  EventRulesRun rules;
  int today_rework_week = 1;
  std::vector<int> prev_event_index;
  // The tutorial's step on the run screen: above 0 once a tutorial was played, so the
  // first week start after it meets UNCERTAINTY. Not saved: a continued run has 0.
  double tuto_current_step = 0;
};

// The run's events still to offer, in the catalogue's order.
std::vector<int> run_event_pool(const EventRulesRun& rules, const std::vector<int>& prev_event_index);

// The first offer of a shop visit.
int draw_event_offer(const EventOfferRun& run, const std::vector<std::string>& shown_this_visit,
                     eng::Rng& rng);

// A reroll's offer: an event of the week the run may meet, has not taken and the visit
// has not shown; without one, any the run may meet that the visit has not shown (the
// week and taken tests give way first); without that, any of the run's list. Once the
// visit has shown as many events as the list holds they may all return. The offer is
// added to `shown_this_visit`.
int reroll_event_offer(const EventOfferRun& run, std::vector<std::string>& shown_this_visit,
                       eng::Rng& rng);

}  // namespace qm
